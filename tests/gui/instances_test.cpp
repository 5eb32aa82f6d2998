/*
 * Runs real copies of the program against each other over one profile and one socket directory,
 * and asks them through their sockets what they have open. Programs prepares the environment,
 * starts the processes and finds their sockets, including that of a process started by one of its
 * own. Two tests with a log open use only processes or put a frame in this process beside one; the
 * rest speak to such a frame directly or listen in the place of another instance. Each test builds
 * Programs before any frame, so that the environment variables are set first.
 */
#include <signal.h>
#include <QAction>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "frame_fixture.h"
#include "gui/instance_client.h"
#include "gui/qt_text.h"
#include "platform/instance_directory.h"

namespace kelm {

namespace {

using Kind = InstanceMessageKind;
using Strings = std::vector<std::string>;

// Started from a cold, sanitized build, a program may take a while to listen.
constexpr int kStartLimit = 30000;
// Limit for a single question; socketOf and strangerSocket repeat theirs until kStartLimit has
// passed.
constexpr std::chrono::milliseconds kAnswerLimit{3000};

// An empty result means that no answer came, which keeps a silent program apart from one that
// answers "0".
std::optional<std::string> ask(const std::string& socket, Kind kind, const std::string& payload) {
    return askInstance(socket, {kind, payload}, kAnswerLimit);
}

// The program's argument vector as the system started it.
Strings commandLineOf(qint64 pid) {
    // Linux ends each argument in this file with a NUL byte. If the process is gone the file
    // cannot be read and the result is empty.
    std::ifstream file("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    Strings arguments;
    std::string argument;
    for (char byte : bytes) {
        if (byte != '\0') {
            argument += byte;
            continue;
        }
        // An argument is stored at its terminator: "-n", NUL, "-L", NUL gives two entries, and an
        // empty argument is kept as an empty entry.
        arguments.push_back(argument);
        argument.clear();
    }
    return arguments;
}

// std::stoll stops at the first character that is not a digit, so "/run/x/4711.sock" gives 4711. A
// name that does not begin with a number makes it throw.
qint64 pidOf(const std::string& socket) {
    const std::size_t slash = socket.rfind('/');
    return std::stoll(socket.substr(slash + 1));
}

// Real programs over one profile and one socket directory, ended with the test.
class Programs {
public:
    // The variables go in before anything else: the directory path is worked out after them, and
    // the started programs inherit them.
    Programs() {
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(m_runtime.path()));
        qputenv("KELM_CONFIG_DIR", QByteArray::fromStdString(m_config.path()));
        std::string failure;
        // Opening the directory here means it exists before a program runs, so a test can also
        // listen in it without starting one.
        const std::optional<std::string> sockets =
            openPrivateDirectory(instanceDirectoryPath(), failure);
        if (!sockets) qFatal("%s", failure.c_str());
        m_sockets = *sockets;
    }
    // The programs are ended in the destructor's body, before the members go, so their temporary
    // directories still exist while they shut down. Strangers are not children of this process and
    // have no QProcess, so they are signalled by number.
    ~Programs() {
        for (qint64 pid : m_strangers) ::kill(static_cast<pid_t>(pid), SIGTERM);
        for (auto& process : m_processes) {
            process->terminate();
            process->waitForFinished(5000);
        }
        // Signal 0 delivers nothing and fails once the process no longer exists, which makes it a
        // way to wait for a process that is not a child.
        for (qint64 pid : m_strangers)
            (void)QTest::qWaitFor([pid] { return ::kill(static_cast<pid_t>(pid), 0) != 0; }, 5000);
    }

    // The given lines continue the section opened here and bring their own CRLF line ends.
    void profile(const std::string& lines) {
        m_config.write("dazedur.ini", "[DazeDur Setup]\r\nDazeDur Version=120\r\n" + lines);
    }
    // Returns without waiting for the program to listen. The objects are held by pointer, so a
    // returned reference stays good when later starts make the vector grow.
    QProcess& start(const Strings& arguments) {
        auto& process = *m_processes.emplace_back(std::make_unique<QProcess>());
        QStringList list;
        for (const std::string& argument : arguments) list << QString::fromStdString(argument);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(KELM_PROGRAM, list);
        return process;
    }
    // The socket of process once it answers.
    std::string socketOf(const QProcess& process) {
        // A program's socket is named after its process number. The path is returned even when the
        // limit passes, and the failure then shows in the caller's next question.
        const std::string socket = m_sockets + "/" + std::to_string(process.processId()) + ".sock";
        (void)QTest::qWaitFor([&] { return ask(socket, Kind::ScriptNumber, "").has_value(); },
                              kStartLimit);
        return socket;
    }
    // A program none of these started that answers: one that one of them started.
    std::string strangerSocket() {
        std::set<qint64> known;
        for (auto& process : m_processes) known.insert(process->processId());
        std::string found;
        (void)QTest::qWaitFor(
            [&] {
                // A listed socket may not answer yet, so it has to reply before it counts. Our own
                // processes are sorted out first and are not asked.
                for (const std::string& socket : otherSocketPaths(m_sockets))
                    if (!known.contains(pidOf(socket)) &&
                        ask(socket, Kind::ScriptNumber, "").has_value())
                        found = socket;
                return !found.empty();
            },
            kStartLimit);
        // Noted for the destructor, since nothing else here would end this program.
        if (!found.empty()) m_strangers.push_back(pidOf(found));
        return found;
    }
    const std::string& sockets() const { return m_sockets; }
    test::TempDir& files() { return m_files; }

private:
    // Declared ahead of the processes, so the directories are removed after the QProcess objects
    // are destroyed.
    test::TempDir m_runtime;
    test::TempDir m_config;
    test::TempDir m_files;
    std::string m_sockets;
    std::vector<std::unique_ptr<QProcess>> m_processes;
    std::vector<qint64> m_strangers;
};

}  // namespace

class InstancesTest : public QObject {
    Q_OBJECT
private slots:
    // The first runs the script for *.PCV; the second start with a *.PCV log gives it away and
    // ends; a start busy with a log starts a third for the *.TXT log of the other script.
    void aLogLandsInTheProgramOfItsScript() {
        Programs programs;
        test::TempDir& dir = programs.files();
        // Both script files get the same text, so the contents cannot decide which program a log
        // belongs to; the patterns in the profile do.
        const std::string script = test::fixtureText("recognizer/script_kumo.scp");
        const std::string pcvScript = dir.write("PCV.SCP", script);
        const std::string txtScript = dir.write("TXT.SCP", script);
        const std::string pcvLog = dir.write("X.PCV", test::sampleLog());
        const std::string plainLog = dir.write("Y.LOG", test::sampleLog());
        const std::string txtLog = dir.write("Z.TXT", test::sampleLog());
        // ScriptNN and ScfileNN belong together by number. That number is what a program reports
        // later: "0" for PCV.SCP and "1" for TXT.SCP.
        programs.profile(test::cp932(u8"ExecMode=1\r\nScript00=追加：") + pcvScript +
                         "\r\nScfile00=*.PCV\r\n" + test::cp932(u8"Script01=追加：") + txtScript +
                         "\r\nScfile01=*.TXT\r\nScript02=-\r\nScfile02=-\r\n");

        // The first must be answering before the second starts, or there would be no program to
        // give the log to.
        const std::string first = programs.socketOf(programs.start({"-L", pcvScript}));
        QCOMPARE(ask(first, Kind::ScriptNumber, ""), std::optional<std::string>("0"));

        QProcess& second = programs.start({pcvLog});
        QVERIFY(second.waitForFinished(kStartLimit));
        QCOMPARE(second.exitCode(), 0);
        // Asked once, without polling: the log has to be open in the first by the time the second
        // has ended.
        QCOMPARE(ask(first, Kind::IsOpen, pcvLog), std::optional<std::string>("1"));

        // Y.LOG matches neither pattern and stays here, while Z.TXT belongs to the other script
        // and has to go elsewhere.
        QProcess& busy = programs.start({plainLog, txtLog});
        const std::string busySocket = programs.socketOf(busy);
        const std::string third = programs.strangerSocket();
        QVERIFY(!third.empty());
        // The whole vector is compared, so the order of the options counts, and so does the path
        // the program was started by.
        QCOMPARE(commandLineOf(pidOf(third)),
                 (Strings{KELM_PROGRAM, "-n", "-L", txtScript, txtLog}));
        // The socket can answer before the log has been loaded, so this question is repeated.
        QTRY_COMPARE_WITH_TIMEOUT(ask(third, Kind::IsOpen, txtLog), std::optional<std::string>("1"),
                                  kStartLimit);
        QCOMPARE(ask(third, Kind::ScriptNumber, ""), std::optional<std::string>("1"));
        QCOMPARE(ask(busySocket, Kind::IsOpen, plainLog), std::optional<std::string>("1"));
        QCOMPARE(ask(busySocket, Kind::IsOpen, txtLog), std::optional<std::string>("0"));
    }

    void aLogOpenInAnotherProgramIsAskedAbout() {
        Programs programs;
        programs.profile("");
        const std::string log = programs.files().write("A.LOG", test::sampleLog());
        const std::string other = programs.socketOf(programs.start({log}));
        // Without this wait the frame below could start while the other program does not have the
        // log open yet, and nothing would be asked.
        QTRY_COMPARE_WITH_TIMEOUT(ask(other, Kind::IsOpen, log), std::optional<std::string>("1"),
                                  kStartLimit);

        test::FrameFixture here;
        // The answer is set beforehand because the question comes up inside start. Declining must
        // leave the frame without a log window.
        here.ui().answer(false);
        FrameWindow& frame = here.start({log});
        QCOMPARE(here.ui().questions().size(), std::size_t{1});
        QVERIFY(here.ui().questions().front().find("既にKELM/Winで読み込まれています") !=
                std::string::npos);
        QVERIFY(frame.logWindows().empty());
    }

    void theFileHistoryIsReadAgainWhenAnotherProgramWroteIt() {
        Programs programs;
        test::FrameFixture here;
        FrameWindow& frame = here.start({});
        const std::string log = here.log("A.LOG");
        PosixFileSystem files;
        SettingsProfile profile(files, here.directory() + "/dazedur.ini");
        // Written straight into the frame's own profile, past the frame. The entry still being
        // absent on the next line shows that the reload request is what brings it in.
        QVERIFY(writeFileHistory(profile, Strings{log}));
        QVERIFY(frame.menus().action(1101) == nullptr);

        // The frame answers in this thread: the request must not wait for its reply.
        QLocalSocket peer;
        // The frame listens on the socket named after this very process.
        peer.connectToServer(QString::fromStdString(ownSocketPath(programs.sockets())));
        const std::string request = encodeInstanceMessage({Kind::ReloadHistory, ""});
        peer.write(request.data(), static_cast<qint64>(request.size()));
        QTRY_VERIFY(frame.menus().action(1101) != nullptr);
        QCOMPARE(frame.menus().action(1101)->text(), "&1:" + toQString(log));
    }

    // The other instance here is the test's own listener: the frame's request waits for an
    // answer that cannot come while this thread is busy, gives up, and is read afterwards.
    void closingALogTellsTheOthersToReloadTheHistory() {
        Programs programs;
        QLocalServer other;
        // The name has the form the programs use, a number and ".sock", so the frame takes this
        // listener for another instance.
        QVERIFY(other.listen(QString::fromStdString(programs.sockets() + "/1.sock")));
        test::FrameFixture here;
        const std::string log = here.log("A.LOG");
        FrameWindow& frame = here.start({log});
        // Closes the log, which puts it into the history and sends the reload request.
        frame.runCommand(1008);
        QCOMPARE(here.history(), Strings{log});
        // Opening asked whether the log was open there; closing told it to reload.
        std::vector<QLocalSocket*> requests;
        // Returns the total so far, so that it can be called again and again while the event loop
        // brings in connections. The sockets belong to the server and are not deleted here.
        const auto take = [&] {
            while (QLocalSocket* request = other.nextPendingConnection())
                requests.push_back(request);
            return requests.size();
        };
        QTRY_COMPARE(take(), std::size_t{2});
        std::vector<InstanceMessage> received;
        for (QLocalSocket* request : requests) {
            // The sender has given up by now, but its bytes remain in the socket. Reading before a
            // whole header is there could not give a complete message.
            QTRY_VERIFY(request->bytesAvailable() >= qint64{kInstanceHeaderBytes});
            const FrameResult read = readInstanceMessage(request->readAll().toStdString());
            QCOMPARE(read.status, FrameStatus::Complete);
            received.push_back(read.message);
        }
        QCOMPARE(received.size(), std::size_t{2});
        // Connections are taken in the order they were made, so the question from opening comes
        // before the message from closing.
        QCOMPARE(received[0].kind, Kind::IsOpen);
        QCOMPARE(received[0].payload, log);
        QCOMPARE(received[1].kind, Kind::ReloadHistory);
    }
};

}  // namespace kelm

QTEST_MAIN(kelm::InstancesTest)
#include "instances_test.moc"
