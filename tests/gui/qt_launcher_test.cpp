/*
 * Runs real child processes through the launcher and watches what the frame does meanwhile. The
 * first test samples the frame from a timer during a waited start; the second covers starts that
 * fail and one that is not waited for.
 */
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "gui/qt_launcher.h"

namespace kelm {

class QtLauncherTest : public QObject {
    Q_OBJECT
private slots:
    // While the program runs, timers still fire and the frame takes no input; its exit status
    // comes back once it has ended.
    void aWaitedStartKeepsTheInterfaceAliveWithTheFrameDisabled() {
        QWidget frame;
        frame.show();
        QtLauncher launcher(frame);
        std::vector<bool> enabled;
        QTimer sample;
        connect(&sample, &QTimer::timeout, [&] {
            enabled.push_back(frame.isEnabled());
            QVERIFY(launcher.waiting());
        });
        sample.start(20);
        QElapsedTimer clock;
        clock.start();
        const LaunchResult result =
            launcher.start({"sh", "-c", "sleep 0.3; exit 4"}, LaunchWait::Wait);
        sample.stop();
        QVERIFY(clock.elapsed() >= 250);
        QVERIFY(result.started);
        QCOMPARE(result.exitCode, 4);
        // A sleep of 300 ms sampled every 20 ms has room for about 15 ticks. Asking for 5
        // tolerates a slow machine, yet fails if the wait handles no events.
        QVERIFY(enabled.size() >= 5);
        QVERIFY(std::none_of(enabled.begin(), enabled.end(), [](bool on) { return on; }));
        QVERIFY(frame.isEnabled());
        QVERIFY(!launcher.waiting());
    }

    void whatCannotStartIsReportedAndNotWaitedFor() {
        QWidget frame;
        QtLauncher launcher(frame);
        QVERIFY(!launcher.start({"/nonexistent/editor"}, LaunchWait::Wait).started);
        QVERIFY(!launcher.start({}, LaunchWait::Wait).started);
        QVERIFY(frame.isEnabled());
        QElapsedTimer clock;
        clock.start();
        QVERIFY(launcher.start({"sleep", "1"}, LaunchWait::NoWait).started);
        // The child sleeps a full second, so coming back within 900 ms shows that start did not
        // wait for it.
        QVERIFY(clock.elapsed() < 900);
    }
};

}  // namespace kelm

QTEST_MAIN(kelm::QtLauncherTest)
#include "qt_launcher_test.moc"
