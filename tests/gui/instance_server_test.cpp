/*
 * Exercises the request server over real local sockets in a temporary directory. A test starts a
 * listening server on a recording host, connects a peer to its socket path, writes raw bytes and
 * runs the event loop until the server hangs up; then it reads the answer and looks at what the
 * host was told to do. Server and peer share one thread, so waiting for an answer has to keep that
 * loop running. The last test leaves a dead socket file behind and checks the asking side instead.
 */
#include "gui/instance_server.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <QLocalSocket>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "gui/instance_client.h"
#include "platform/instance_directory.h"
#include "platform/posix_file_system.h"
#include "support/fixed_clock.h"
#include "support/fixtures.h"
#include "support/scripted_user_interface.h"

namespace kelm {

namespace {

using Kind = InstanceMessageKind;

// Queries return fixed values and leave no trace, while commands append one line of text to done,
// so a single comparison covers which calls came, their arguments and their order.
class RecordingHost final : public InstanceHost {
public:
    // Comes back to the peer as the text "7".
    std::int16_t publishedScript() const override { return 7; }
    bool showsPath(std::string_view path) const override { return path == shown; }
    // The flag picks the verb, so "open /x/a.log" and "organize /x/a.log" tell the two log
    // requests apart.
    void openLog(std::string_view path, bool organize) override {
        done.push_back((organize ? "organize " : "open ") + std::string(path));
    }
    void reloadFileHistory() override { done.emplace_back("reload"); }
    void switchScript(std::string_view entryText) override {
        done.push_back("switch " + std::string(entryText));
    }

    std::string shown;
    std::vector<std::string> done;
};

// A peer driven by the test, which must not block: the server answers in this thread.
struct Peer {
    explicit Peer(const std::string& socketPath) {
        socket.connectToServer(QString::fromStdString(socketPath));
    }
    void send(const std::string& bytes) {
        socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    // Waiting here is also what lets the server accept, read and answer, since both run in this
    // thread. False means that the connection was still open after 3000 ms.
    bool closedByServer() {
        return QTest::qWaitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; },
                               3000);
    }
    // Takes what has arrived so far; bytes buffered before the close stay readable after it.
    std::string received() { return socket.readAll().toStdString(); }

    QLocalSocket socket;
};

// Expected answers go through the same encoder as requests, so a comparison covers the header as
// well as the payload.
std::string reply(std::string_view payload) {
    return encodeInstanceMessage({Kind::Reply, std::string(payload)});
}

}  // namespace

class InstanceServerTest : public QObject {
    Q_OBJECT
private:
    // Members are initialised in the order of declaration: m_log writes into m_dir, and m_platform
    // is built from the four members before it.
    test::TempDir m_dir;
    std::string m_log = m_dir.write("a.log", "x");
    std::vector<RegisteredScript> m_scripts = {{test::cp932(u8"切替：/s/pcvan.scp"), "*.PCV"}};
    test::ScriptedUserInterface m_ui;
    PosixFileSystem m_files;
    PosixPathRules m_paths;
    test::FixedClock m_clock;
    Platform m_platform{m_ui, m_files, m_paths, m_clock};

    // The server refers to the host, so callers declare the host first and it outlives the server.
    // The scripts are handed over as a callback that returns a fresh copy of m_scripts.
    std::unique_ptr<InstanceServer> server(RecordingHost& host) {
        auto made = std::make_unique<InstanceServer>(
            host, m_platform, [this] { return m_scripts; }, std::chrono::milliseconds(300));
        if (!made->listen(m_dir.path())) qFatal("no server");
        return made;
    }

private slots:
    void eachRequestIsAnsweredAndDone() {
        struct Case {
            const char* name;
            InstanceMessage request;
            std::string answer;
            std::vector<std::string> done;
        };
        // b.log is created here, so its "0" means a file that exists but is not shown, not a
        // missing one.
        const std::vector<Case> cases = {
            {"script", {Kind::ScriptNumber, ""}, "7", {}},
            {"shown", {Kind::IsOpen, m_log}, "1", {}},
            {"not shown", {Kind::IsOpen, m_dir.write("b.log", "x")}, "0", {}},
            {"1200", {Kind::OpenLog, m_log}, "1", {"open " + m_log}},
            {"1201", {Kind::OpenAndOrganize, m_log}, "1", {"organize " + m_log}},
            {"1202", {Kind::ReloadHistory, ""}, "1", {"reload"}},
            {"5100", {Kind::SwitchScript, m_scripts[0].text}, "1", {"switch " + m_scripts[0].text}},
        };
        for (const Case& c : cases) {
            // A new host and server for each case keep one request's record out of the next.
            RecordingHost host;
            host.shown = m_log;
            const auto listening = server(host);
            Peer peer(listening->socketPath());
            peer.send(encodeInstanceMessage(c.request));
            QVERIFY2(peer.closedByServer(), c.name);
            QCOMPARE(peer.received(), reply(c.answer));
            QCOMPARE(host.done, c.done);
        }
    }

    // Each is refused without an answer and without anything done.
    void malformedOrUnsafeRequestsAreRefused() {
        const std::string fifo = m_dir.file("pipe");
        // Opening a FIFO for reading blocks until a writer turns up, so a server that simply
        // opened it would hang.
        QCOMPARE(mkfifo(fifo.c_str(), 0600), 0);
        // A request that is valid as it stands. The broken ones are made from it by cutting two
        // bytes off the end, replacing the first five, or sending it twice.
        const std::string whole = encodeInstanceMessage({Kind::OpenLog, m_log});
        struct Case {
            const char* name;
            std::string bytes;
        };
        // The directory, the FIFO, the missing file and the script are well-formed messages
        // refused for what they name. In "two requests" even the valid first one must not be
        // carried out.
        const std::vector<Case> cases = {
            {"truncated", whole.substr(0, whole.size() - 2)},
            {"oversized", encodeInstanceMessage({Kind::OpenLog, std::string(600, 'a')})},
            {"wrong version", "KELM\x02" + whole.substr(5)},
            {"a directory", encodeInstanceMessage({Kind::OpenLog, m_dir.path()})},
            {"a FIFO", encodeInstanceMessage({Kind::OpenAndOrganize, fifo})},
            {"a missing file", encodeInstanceMessage({Kind::OpenLog, m_dir.file("gone.log")})},
            {"an unregistered script",
             encodeInstanceMessage({Kind::SwitchScript, test::cp932(u8"切替：/tmp/x.scp")})},
            {"two requests", whole + whole},
        };
        for (const Case& c : cases) {
            RecordingHost host;
            const auto listening = server(host);
            Peer peer(listening->socketPath());
            peer.send(c.bytes);
            QVERIFY2(peer.closedByServer(), c.name);
            QVERIFY2(peer.received().empty(), c.name);
            QVERIFY2(host.done.empty(), c.name);
        }
    }

    void aSilentPeerDoesNotHoldUpTheNext() {
        RecordingHost host;
        const auto listening = server(host);
        Peer silent(listening->socketPath());
        QVERIFY(silent.socket.waitForConnected(1000));
        Peer next(listening->socketPath());
        next.send(encodeInstanceMessage({Kind::ReloadHistory, ""}));
        QVERIFY(next.closedByServer());
        QCOMPARE(next.received(), reply("1"));
        // The silent peer is still connected, so answering the next one did not depend on dropping
        // it first.
        QCOMPARE(silent.socket.state(), QLocalSocket::ConnectedState);
        // The server also hangs up by itself on a peer that sends nothing.
        QVERIFY(silent.closedByServer());
    }

    // A socket whose process is gone is removed by the first one that tries it.
    void aStaleSocketIsRemoved() {
        const std::string path = m_dir.file("12345.sock");
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // std::string::copy adds no terminator; the zeroed structure and the length of one less
        // than the array provide it.
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        const int left = socket(AF_UNIX, SOCK_STREAM, 0);
        QCOMPARE(bind(left, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // Closing a bound Unix socket leaves its file in the directory, just as a program that
        // died would.
        close(left);
        QCOMPARE(otherSocketPaths(m_dir.path()), std::vector<std::string>{path});
        QVERIFY(!askInstance(path, {Kind::ScriptNumber, ""}, std::chrono::milliseconds(500)));
        QVERIFY(otherSocketPaths(m_dir.path()).empty());
    }
};

}  // namespace kelm

QTEST_MAIN(kelm::InstanceServerTest)
#include "instance_server_test.moc"
