/*
 * Sends one request over a local socket and blocks until a reply, a failure or a timeout.
 * askInstance connects, checks who is listening, writes the frame and hands the socket to replyOf,
 * which gathers bytes until they form a whole message. Failures come back as nullopt, so callers
 * cannot tell a refusal from silence.
 */
#include "gui/instance_client.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <algorithm>
#include <cstdio>

#include "platform/instance_directory.h"

namespace kelm {

namespace {

std::optional<std::string> replyOf(QLocalSocket& socket, QDeadlineTimer deadline) {
    std::string bytes;
    while (true) {
        // Read before waiting, since bytes may already have come in while the request was written.
        // The whole buffer is parsed again after each chunk.
        const QByteArray chunk = socket.readAll();
        bytes.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
        const FrameResult frame = readInstanceMessage(bytes);
        if (frame.status == FrameStatus::Complete &&
            frame.message.kind == InstanceMessageKind::Reply)
            return frame.message.payload;
        if (frame.status != FrameStatus::Incomplete) return std::nullopt;
        if (deadline.hasExpired() || !socket.waitForReadyRead(static_cast<int>(
                                         std::max<qint64>(deadline.remainingTime(), 1))))
            return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> askInstance(const std::string& socketPath,
                                       const InstanceMessage& request,
                                       std::chrono::milliseconds limit) {
    // Started before connecting: with a limit of 2000 ms and 500 spent connecting, 1500 remain for
    // the reply.
    const QDeadlineTimer deadline(limit);
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(socketPath));
    if (!socket.waitForConnected(static_cast<int>(limit.count()))) {
        // The process that made it is gone.
        if (socket.error() == QLocalSocket::ConnectionRefusedError)
            QLocalServer::removeServer(QString::fromStdString(socketPath));
        // Other errors, a timeout among them, leave the socket in place, as its owner may only be
        // busy.
        return std::nullopt;
    }
    if (!peerIsSameUser(static_cast<int>(socket.socketDescriptor()))) {
        std::fprintf(stderr, "kelm: %s belongs to another user\n", socketPath.c_str());
        return std::nullopt;
    }
    const std::string frame = encodeInstanceMessage(request);
    socket.write(frame.data(), static_cast<qint64>(frame.size()));
    if (!socket.waitForBytesWritten(static_cast<int>(limit.count()))) return std::nullopt;
    return replyOf(socket, deadline);
}

}  // namespace kelm
