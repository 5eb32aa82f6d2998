#include <sys/stat.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "document/item_text.h"
#include "frame_fixture.h"
#include "gui/frame_bars.h"
#include "gui/function_key_bar.h"
#include "gui/qt_text.h"
#include "modal_answer.h"
#include "shell/built_in_bindings.h"
#include "shell/key_slots.h"
#include "shell/settings_lists.h"
#include "text/native_names.h"
#include "views/window_commands.h"

namespace kelm {

using test::FrameFixture;

namespace {

// Forum messages get a header, the text without its two heading lines behind "> ", a
// footer, and a file named after the subject.
constexpr std::u8string_view kEnvironment =
    u8";1.60 test\r\n発言１ヘッダ\r\n4=== $c\r\nEND\r\n発言１フッタ\r\n4=--\r\nEND\r\n"
    u8"発言１メッセ\r\n4=> $e2\r\nEND\r\n発言１ﾌｧｲﾙ名\r\n4=$s.txt\r\nEND\r\n";

// The sample log with a subject a shell would act on.
std::string oddLog() {
    std::string log = test::sampleLog();
    const std::string subject = test::cp932(u8"プリンタが動きません");
    log.replace(log.find(subject), subject.size(), "\"; rm -rf ~ $(id)");
    return log;
}

// Writes each of its arguments on a line of argv.txt beside it, after a moment's pause.
std::string fakeEditor(FrameFixture& fixture) {
    const std::string script =
        fixture.write("fake-editor",
                      "#!/bin/sh\nsleep 0.3\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > "
                      "\"${0%/*}/argv.txt\"\n");
    ::chmod(script.c_str(), 0755);
    return script;
}

TitleNode* listed(LogDocument& doc, std::int32_t seqNo) {
    for (TitleNode* n = doc.firstNode; n != nullptr; n = n->next)
        if (n->seqNo == seqNo) return n;
    return nullptr;
}

// 発言, ｸﾘｯﾌﾟﾎﾞｰﾄﾞ複写 and 引用付ｸﾘｯﾌﾟ複写 by their codes in the binding lists.
constexpr std::uint8_t kPostCode = 10;
constexpr std::uint8_t kClipboardCode = 11;
constexpr std::uint8_t kClipboardQuoteCode = 104;
constexpr std::size_t kF11 = 10;  // its slot among the keys

// The built-in bindings with the three on keys of their own, and the function-key bar shown.
std::string postBindings() {
    Settings settings;
    setBuiltInBindings(settings);
    settings.Key[static_cast<std::size_t>(keySlotOf('B'))] = kClipboardCode;
    settings.Key[static_cast<std::size_t>(keySlotOf('I'))] = kClipboardQuoteCode;
    settings.Key[kF11] = kPostCode;
    return "Key=" + bindingListText(settings.Key) + "\r\nFunctionKey=1\r\n";
}

QPushButton* okButton(QWidget* dialog) {
    return dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

}  // namespace

class FramePostsTest : public QObject {
    Q_OBJECT
private slots:
    void aPostGoesThroughTheDialogToTheEditor() {
        FrameFixture fixture;
        fixture.write("none.cfg", test::cp932(kEnvironment));
        const std::string log = fixture.write("my logs.log", oddLog());
        FrameWindow& frame = fixture.start({log});
        Settings& settings = fixture.settings();
        settings.Editor = fakeEditor(fixture) + " $p $f";
        settings.HatuDir = fixture.directory() + "/";
        settings.HatuMode2 = 1;
        LogWindowWidget* window = frame.activeLogWindow();
        QVERIFY(window != nullptr);
        LogDocument& doc = window->document();

        // Message 43 selected in the window, as 選択 marks it.
        doc.view.current = listed(doc, 7);
        QVERIFY(doc.view.current != nullptr);
        frame.runCommand(kCmdSelect);
        QCOMPARE(doc.selectedCount, 1);

        const std::string name = "   \"; rm -rf ~ $(id).txt";
        const std::string post = fixture.directory() + "/" + name;
        QString shown, otherType;
        test::whenModal([&](QWidget* dialog) {
            QCOMPARE(dialog->objectName(), QString("HatugenSet"));
            auto* name = dialog->findChild<QComboBox*>("name");
            auto* type = dialog->findChild<QComboBox*>("postType");
            shown = name->currentText();
            // 発言２ has no entry for forum messages: the plain proposal, then back again.
            type->setCurrentIndex(1);
            otherType = name->currentText();
            type->setCurrentIndex(0);
            QTest::mouseClick(okButton(dialog), Qt::LeftButton);
        });
        std::vector<bool> enabledWhileWaiting;
        QTimer sample;
        connect(&sample, &QTimer::timeout,
                [&] { enabledWhileWaiting.push_back(frame.isEnabled()); });
        sample.start(50);
        frame.runCommand(kCmdPost);
        sample.stop();

        QCOMPARE(shown, toQString(name));
        QCOMPARE(otherType, QString("*.*"));
        QCOMPARE(fixture.read("argv.txt"), post + "\n" + log + "\n");
        QVERIFY(!enabledWhileWaiting.empty());
        QVERIFY(!enabledWhileWaiting.front());
        QVERIFY(frame.isEnabled());
        QCOMPARE(doc.selectedCount, 0);

        // The draft: the header, the text after its heading lines quoted, the footer.
        readItemText(doc, listed(doc, 7), true, settings);
        std::string quoted = "== 43\r\n", whole;
        for (int i = 0; i < doc.itemText.lineCount(); ++i) {
            std::string line(doc.itemText.line(i));
            line.insert(line.size() - 1, "\r");
            if (i >= 2) quoted += "> " + line;
            whole += line;
        }
        QCOMPARE(fixture.read(name), quoted + "--\r\n");
        // The clipboard holds the whole text, as 引用付きｸﾘｯﾌﾟﾎﾞｰﾄﾞ複写 copies it.
        QCOMPARE(QGuiApplication::clipboard()->text(), toQString(whole));

        // 引用付きｸﾘｯﾌﾟﾎﾞｰﾄﾞ複写 of the current item, message 44, where 選択 stepped on to.
        settings.Innyou = "| ";
        frame.runCommand(kCmdClipboardQuote);
        QCOMPARE(QGuiApplication::clipboard()->text().left(13), QString("| 00044/00045"));
    }

    // The commands reach the log window from its keys and the function-key bar as from the menu.
    void keysAndTheFunctionKeyBarPostAndCopy() {
        FrameFixture fixture(0, postBindings());
        fixture.write("none.cfg", test::cp932(kEnvironment));
        FrameWindow& frame = fixture.start({fixture.log("a.log")});
        fixture.settings().Innyou = "| ";
        LogDocument& doc = frame.activeLogWindow()->document();
        doc.view.current = listed(doc, 7);
        readItemText(doc, doc.view.current, true, fixture.settings());
        const QString first = toQString(std::string(doc.itemText.line(0)).substr(0, 11));

        QGuiApplication::clipboard()->clear();
        QTest::keyClick(frame.windowHandle(), Qt::Key_B);
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(first));
        QTest::keyClick(frame.windowHandle(), Qt::Key_I);
        QVERIFY(QGuiApplication::clipboard()->text().startsWith("| " + first));

        QString opened;
        test::whenModal([&](QWidget* dialog) {
            opened = dialog->objectName();
            static_cast<QDialog*>(dialog)->reject();
        });
        QTest::mouseClick(frame.bars().functionKeyBar().button(kF11), Qt::LeftButton);
        QTRY_COMPARE(opened, QString("HatugenSet"));
    }

    void theSaveDialogAndTheOneListProposeToo() {
        for (std::int16_t style : {1, 2}) {
            FrameFixture fixture;
            fixture.write("none.cfg", test::cp932(kEnvironment));
            FrameWindow& frame = fixture.start({fixture.log("a.log")});
            Settings& settings = fixture.settings();
            settings.FileDlgMode = style;
            settings.HatuDir = fixture.directory() + "/";
            settings.HatuMode2 = 2;
            LogDocument& doc = frame.activeLogWindow()->document();
            doc.view.current = listed(doc, 7);
            QString objectName;
            test::whenModal([&](QWidget* dialog) {
                objectName = dialog->objectName();
                dialog->findChild<QComboBox*>("postType")->setCurrentIndex(0);
                if (style == 1) {
                    static_cast<QDialog*>(dialog)->accept();
                } else {
                    QTest::mouseClick(okButton(dialog), Qt::LeftButton);
                }
            });
            frame.runCommand(kCmdPost);
            QCOMPARE(objectName, QString(style == 1 ? "Hatugen2Dlg" : "HatugenXdlg"));
            QVERIFY(fixture.read("   " + test::cp932(u8"プリンタが動きません") + ".txt")
                        .starts_with("== 43\r\n"));
        }
    }

    // The save dialog shows and writes into a directory whose name CP932 cannot spell (the
    // program holds it in escapes), and offers its help like the others.
    void theSaveDialogKeepsANameOnDiskAsItIs() {
        FrameFixture fixture;
        fixture.write("none.cfg", test::cp932(kEnvironment));
        FrameWindow& frame = fixture.start({fixture.log("a.log")});
        const std::string native = fixture.directory() + "/caf\xc3\xa9";
        QCOMPARE(::mkdir(native.c_str(), 0755), 0);
        Settings& settings = fixture.settings();
        settings.FileDlgMode = 1;
        settings.HatuDir = cp932FromNative(native) + "/";
        settings.HatuMode2 = 2;
        LogDocument& doc = frame.activeLogWindow()->document();
        doc.view.current = listed(doc, 7);
        QByteArray shown;
        bool hasHelp = false;
        test::whenModal([&](QWidget* dialog) {
            dialog->findChild<QComboBox*>("postType")->setCurrentIndex(0);
            shown =
                QFile::encodeName(static_cast<QFileDialog*>(dialog)->directory().absolutePath());
            hasHelp = dialog->findChild<QPushButton*>("help") != nullptr;
            static_cast<QDialog*>(dialog)->accept();
        });
        frame.runCommand(kCmdPost);
        QCOMPARE(shown.toStdString(), native);
        QVERIFY(hasHelp);
        const std::string name =
            nativeFromCp932("   " + test::cp932(u8"プリンタが動きません") + ".txt");
        QVERIFY(fixture.readNative("caf\xc3\xa9/" + name).starts_with("== 43\r\n"));
    }
};

}  // namespace kelm

QTEST_MAIN(kelm::FramePostsTest)
#include "frame_posts_test.moc"
