// User commands run from the real frame: a key, the function-key bar and the menu each start
// the command they stand for, with a stand-in program that records the arguments it got.

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <optional>

#include "frame_fixture.h"
#include "gui/frame_bars.h"
#include "gui/function_key_bar.h"
#include "gui/title_pane.h"
#include "gui/user_command_dialogs.h"
#include "modal_answer.h"
#include "shell/built_in_bindings.h"
#include "shell/key_slots.h"
#include "shell/settings_lists.h"
#include "text/encoding.h"
#include "text/native_names.h"

namespace kelm {

using test::FrameFixture;

namespace {

constexpr int kCommand1 = 87;  // コマンド１
constexpr int kCommand2 = 88;  // コマンド２
constexpr int kCommand3 = 89;  // コマンド３
constexpr std::size_t kMiddleClick = 2;
constexpr int kF11 = 10;
constexpr int kF12 = 11;
constexpr int kUserCommandMenu = 1007;

// U and F11 run コマンド２, F12 runs コマンド１ and a middle click コマンド３, in the title screen.
std::string profileBindings() {
    Settings settings;
    setBuiltInBindings(settings);
    settings.Key[static_cast<std::size_t>(keySlotOf('U'))] = kCommand2;
    settings.Key[kF11] = kCommand2;
    settings.Key[kF12] = kCommand1;
    settings.Mouse[kMiddleClick] = kCommand3;
    return "Key=" + bindingListText(settings.Key) + "\r\nMouse=" + bindingListText(settings.Mouse) +
           "\r\nFunctionKey=1\r\n";
}

std::string record() {
    return std::string(std::getenv("KELM_COMMAND_RECORD"));
}

// The arguments the stand-in got, in the system's bytes; nothing until it has run.
std::optional<std::vector<std::string>> recorded() {
    PosixFileSystem files;
    std::optional<std::string> bytes = files.readAll(record());
    if (!bytes) return std::nullopt;
    std::vector<std::string> arguments;
    for (std::size_t at = 0; at < bytes->size();) {
        const std::size_t end = bytes->find('\0', at);
        arguments.push_back(bytes->substr(at, end - at));
        at = end + 1;
    }
    return arguments;
}

void forget() {
    PosixFileSystem files;
    files.remove(record());
}

// The sample log with a subject a shell would run, under a name with a blank.
std::string logWithShellTitle(FrameFixture& f) {
    std::string text = test::sampleLog();
    const std::string subject = test::cp932(u8"プリンタが動きません");
    text.replace(text.find(subject), subject.size(), "$(id); rm -rf ~ `x` \"q\"");
    PosixFileSystem files;
    const std::string path = f.directory() + "/MY LOG.LOG";
    replaceFileAtomically(files, path, text);
    return path;
}

TitleNode* itemNumbered(LogDocument& doc, std::int32_t seqNo) {
    for (TitleNode* n = doc.firstNode; n != nullptr; n = n->next)
        if (n->seqNo == seqNo) return n;
    return nullptr;
}

// After start-up, which reads the environment file.
void setCommand(FrameFixture& f, int i, std::string_view text) {
    char(&command)[kUserCommandBytes + 1] = f.environment().userCommands[i];
    copyBounded(command, sizeof command, text);
}

// A dialog is not to open here: one that does is noted and cancelled, so that the test fails
// instead of waiting for an answer.
class NoDialogs {
public:
    NoDialogs() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened << dialog->objectName();
                dialog->reject();
            }
        });
        m_timer.start(10);
    }

    QStringList opened;

private:
    QTimer m_timer;
};

}  // namespace

class UserCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        const std::string path = std::string(KELM_FIXTURE_DIR) + "/commands:" + std::getenv("PATH");
        ::setenv("PATH", path.c_str(), 1);
        ::setenv("KELM_COMMAND_RECORD", (m_records.path() + "/record").c_str(), 1);
    }
    void init() { forget(); }

    void aKeyAButtonAndAMouseBindingRunTheirOwnCommand() {
        NoDialogs noDialogs;
        FrameFixture f(0, profileBindings());
        const std::string path = logWithShellTitle(f);
        FrameWindow& frame = f.start({path});
        setCommand(f, 0, "kelm-record-command none one");
        setCommand(f, 1, "kelm-record-command none $f $T");
        setCommand(f, 2, "kelm-record-command none three");
        const std::size_t startUpErrors = f.ui().errors().size();
        LogDocument& doc = frame.activeLogWindow()->document();
        TitleNode* item = itemNumbered(doc, 7);
        QVERIFY(item != nullptr);
        QVERIFY(std::string_view(item->title).find("$(id); rm") != std::string_view::npos);
        doc.view.current = item;
        const std::vector<std::string> second = {"none", nativeFromCp932(path),
                                                 nativeFromCp932(item->title)};

        QTest::keyClick(frame.windowHandle(), Qt::Key_U);
        // The frame is disabled until the program it waits for has ended.
        QTRY_VERIFY(recorded().has_value() && frame.isEnabled());
        QCOMPARE(*recorded(), second);

        forget();
        QTest::mouseClick(frame.bars().functionKeyBar().button(kF11), Qt::LeftButton);
        QTRY_VERIFY(recorded().has_value() && frame.isEnabled());
        QCOMPARE(*recorded(), second);

        forget();
        QTest::mouseClick(frame.bars().functionKeyBar().button(kF12), Qt::LeftButton);
        QTRY_VERIFY(recorded().has_value() && frame.isEnabled());
        QCOMPARE(*recorded(), (std::vector<std::string>{"none", "one"}));

        forget();
        QTest::mouseClick(frame.activeLogWindow()->titlePane().viewport(), Qt::MiddleButton, {},
                          QPoint(10, 10));
        QTRY_VERIFY(recorded().has_value() && frame.isEnabled());
        QCOMPARE(*recorded(), (std::vector<std::string>{"none", "three"}));
        QCOMPARE(noDialogs.opened, QStringList());
        // Nothing changed the log: no message, the window stays.
        QCOMPARE(f.ui().errors().size(), startUpErrors);
        QCOMPARE(frame.logWindows().size(), std::size_t{1});
    }

    // The menu asks with the list; "$d" shows the line for editing, OK only with a line.
    void theMenuAsksAndTheEditDialogChangesTheLine() {
        FrameFixture f;
        FrameWindow& frame = f.start({f.log("A.LOG")});
        setCommand(f, 0, "kelm-record-command none one");
        setCommand(f, 2, "$d kelm-record-command none $x");
        QStringList listed;
        QString shown;
        bool okWhileEmpty = true;
        test::whenModal([&](QWidget* list) {
            auto* commands = list->findChild<QListWidget*>(QStringLiteral("commands"));
            for (int i = 0; i < commands->count(); ++i) listed << commands->item(i)->text();
            commands->setCurrentRow(2);
            test::whenModal([&](QWidget* edit) {
                auto* line = edit->findChild<QLineEdit*>(QStringLiteral("command"));
                auto* ok = edit->findChild<QPushButton*>(QStringLiteral("ok"));
                shown = line->text();
                line->clear();
                okWhileEmpty = ok->isEnabled();
                line->setText(QStringLiteral("kelm-record-command none \"two words\""));
                QTest::mouseClick(ok, Qt::LeftButton);
            });
            QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
        });
        frame.runCommand(kUserCommandMenu);
        QTRY_VERIFY(recorded().has_value());
        QCOMPARE(*recorded(), (std::vector<std::string>{"none", "two words"}));
        QCOMPARE(listed.size(), 15);
        QCOMPARE(listed[0], QString(" 1 : kelm-record-command none one").leftJustified(72));
        QCOMPARE(listed[1], QString(" 2 :").leftJustified(72));
        QCOMPARE(shown, QString(" kelm-record-command none A"));
        QVERIFY(!okWhileEmpty);
    }

    // $h, $k and $t are where a post, a copy and a title output would go now.
    void theProposalsOfTheOutputCommands() {
        FrameFixture f(0, "KiriDir=/k/copy.txt\r\nTitleDir=/t/titles.txt\r\n");
        FrameWindow& frame = f.start({f.log("A.LOG")});
        f.settings().HatuDir = f.directory();
        setCommand(f, 0, "kelm-record-command none $h $k $t");
        frame.runCommand(kUserCommandMenu, kCommand1);
        QTRY_VERIFY(recorded().has_value());
        QCOMPARE(*recorded(), (std::vector<std::string>{"none", f.directory() + "/", "/k/copy.txt",
                                                        "/t/titles.txt"}));
    }

    // A log the command appended to is read again in a new window; a deleted one is closed.
    void theLogIsReadAgainOrClosedAfterTheCommand() {
        FrameFixture f;
        const std::string path = f.log("A.LOG");
        FrameWindow& frame = f.start({path});
        setCommand(f, 0, "kelm-record-command append $f");
        setCommand(f, 1, "kelm-record-command delete $f");
        const std::size_t startUpErrors = f.ui().errors().size();
        PosixFileSystem files;
        const std::int64_t loadedSize = frame.activeLogWindow()->document().loadedFiles[1].size;

        frame.runCommand(kUserCommandMenu, kCommand1);
        QCOMPARE(frame.logWindows().size(), std::size_t{1});
        const std::int64_t grownSize = files.status(path)->size;
        QVERIFY(grownSize > loadedSize);
        QCOMPARE(frame.logWindows().front()->document().loadedFiles[1].size, grownSize);
        QCOMPARE(f.ui().errors().size(), startUpErrors + 1);
        QCOMPARE(f.ui().errors().back(), path + " ﾌｧｲﾙが変更されたので，読み直します");

        frame.runCommand(kUserCommandMenu, kCommand2);
        QTRY_VERIFY(frame.logWindows().empty());
        QCOMPARE(f.ui().errors().back(), path + " ﾌｧｲﾙが削除されたので，終了します");
    }

    // A double click chooses as OK does; ｷｬﾝｾﾙ chooses nothing.
    void theListChoosesByDoubleClickOrOk() {
        std::vector<std::string> lines;
        for (char key : std::string_view("123456789ABCDEF"))
            lines.push_back(std::string(" ") + key + " :");
        {
            UserCommandListDialog dialog(lines, {});
            auto* commands = dialog.findChild<QListWidget*>(QStringLiteral("commands"));
            dialog.show();
            QCOMPARE(commands->count(), 15);
            const QRect row = commands->visualItemRect(commands->item(3));
            QTest::mouseClick(commands->viewport(), Qt::LeftButton, {}, row.center());
            QTest::mouseDClick(commands->viewport(), Qt::LeftButton, {}, row.center());
            QCOMPARE(dialog.result(), int{QDialog::Accepted});
            QCOMPARE(dialog.choice(), std::optional<int>(3));
        }
        {
            UserCommandListDialog dialog(lines, {});
            dialog.show();
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cancel")),
                              Qt::LeftButton);
            QCOMPARE(dialog.choice(), std::optional<int>());
        }
    }

private:
    test::TempDir m_records;
};

}  // namespace kelm

QTEST_MAIN(kelm::UserCommandsTest)
#include "user_commands_test.moc"
