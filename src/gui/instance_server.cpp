#include "gui/instance_server.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "platform/instance_directory.h"

namespace kelm {

namespace {

void refuse(QLocalSocket& socket, const std::string& why) {
    std::fprintf(stderr, "kelm: request refused: %s\n", why.c_str());
    socket.abort();
    socket.deleteLater();
}

}  // namespace

InstanceServer::InstanceServer(InstanceHost& host, Platform& platform, RegisteredScripts scripts,
                               std::chrono::milliseconds readLimit, QObject* parent)
    : QObject(parent),
      m_host(host),
      m_platform(platform),
      m_scripts(std::move(scripts)),
      m_readLimit(readLimit),
      m_server(new QLocalServer(this)) {
    connect(m_server, &QLocalServer::newConnection, this, &InstanceServer::acceptConnections);
}

InstanceServer::~InstanceServer() {
    m_server->close();
}

bool InstanceServer::listen(const std::string& directory) {
    m_socketPath = ownSocketPath(directory);
    // A socket of this name was left by a dead process whose number this one now has.
    QLocalServer::removeServer(QString::fromStdString(m_socketPath));
    if (m_server->listen(QString::fromStdString(m_socketPath))) return true;
    std::fprintf(stderr, "kelm: cannot listen on %s: %s\n", m_socketPath.c_str(),
                 m_server->errorString().toLocal8Bit().constData());
    return false;
}

void InstanceServer::acceptConnections() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // Nothing another user sends is read.
        if (!peerIsSameUser(static_cast<int>(socket->socketDescriptor()))) {
            refuse(*socket, "the peer is another user");
            continue;
        }
        serve(*socket);
    }
}

// Reads are asynchronous and timed, so that a peer that never finishes its request only
// loses its connection.
void InstanceServer::serve(QLocalSocket& socket) {
    auto bytes = std::make_shared<std::string>();
    auto* limit = new QTimer(&socket);
    limit->setSingleShot(true);
    connect(limit, &QTimer::timeout, &socket,
            [&socket] { refuse(socket, "the request did not arrive in time"); });
    connect(&socket, &QLocalSocket::readyRead, this,
            [this, &socket, bytes] { received(socket, *bytes); });
    connect(&socket, &QLocalSocket::disconnected, &socket, &QObject::deleteLater);
    limit->start(m_readLimit);
}

void InstanceServer::received(QLocalSocket& socket, std::string& bytes) {
    const QByteArray chunk = socket.read(kInstanceHeaderBytes + kMaxInstancePayload + 1);
    bytes.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
    const FrameResult frame = readInstanceMessage(bytes);
    if (frame.status == FrameStatus::Incomplete) return;
    if (frame.status == FrameStatus::Refused) return refuse(socket, frame.refusal);
    // The request is whole: no more bytes are taken from this peer, and it has no more hurry.
    disconnect(&socket, &QLocalSocket::readyRead, this, nullptr);
    if (auto* limit = socket.findChild<QTimer*>()) limit->stop();
    if (auto why = requestRefusal(frame.message, m_platform.files, m_platform.paths, m_scripts()))
        return refuse(socket, *why);
    const std::string reply = encodeInstanceMessage(
        {InstanceMessageKind::Reply, answerInstanceRequest(frame.message, m_host)});
    socket.write(reply.data(), static_cast<qint64>(reply.size()));
    // Out before the queued request runs: the sender waits for it, and the request may ask
    // the sender something in turn.
    socket.flush();
    socket.disconnectFromServer();
}

}  // namespace kelm
