/*
 * Checks the two search dialogs, one that jumps to a match and one that narrows the list. Each
 * test first registers a function that will act on the modal dialog, then calls the dialog, which
 * returns only when that function has closed it, and last compares the answer with the request.
 * Both dialogs share one kind of request and answer, so options that a dialog does not show must
 * pass through it unchanged.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "gui/find_dialogs.h"
#include "gui/qt_text.h"
#include "modal_answer.h"
#include "text/encoding.h"

namespace kelm {

using test::whenModal;

namespace {

// The history runs from the newest entry to the oldest, and the search text is deliberately not in
// it. Case is on and the type is Or, so a dialog that ignores the request shows up.
FindRequest request() {
    FindRequest r;
    r.text = sjis(u8"会議室");
    r.options.distinguishCase = true;
    r.options.narrowType = NarrowType::Or;
    r.history = {sjis(u8"新しい"), "older"};
    return r;
}

// Ends the whole run when the control is missing, so callers can use the pointer without a check.
template <class T>
T* child(QWidget* dialog, const char* name) {
    T* widget = dialog->findChild<T*>(QString::fromLatin1(name));
    if (widget == nullptr) qFatal("no control %s", name);
    return widget;
}

// Check boxes and radio buttons take clicks on their box and text only, at the left.
void clickBox(QAbstractButton* box) {
    // The middle of a wide box may lie beyond its text, where a click does nothing; 6 pixels from
    // the left is on the box itself.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

void typeText(QWidget* dialog, const QString& text) {
    QLineEdit* edit = child<QComboBox>(dialog, "text")->lineEdit();
    // Selecting everything makes the committed text replace the proposed string instead of joining
    // it.
    edit->selectAll();
    test::commitText(edit, text);
}

}  // namespace

class FindDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void jumpDialogOpensWithTheStringOptionsAndHistory() {
        QtFindDialogs dialogs(nullptr, {});
        QString title;
        QString text;
        QStringList history;
        // The starting values are the opposite of what is expected, so the checks fail if the
        // function never ran.
        bool caseBox = false;
        bool widthBox = true;
        bool nextIsDefault = false;
        // The contents are copied out here and compared after the call, when the dialog has
        // closed.
        whenModal([&](QWidget* dialog) {
            title = dialog->windowTitle();
            auto* box = child<QComboBox>(dialog, "text");
            text = box->currentText();
            for (int i = 0; i < box->count(); ++i) history << box->itemText(i);
            caseBox = child<QCheckBox>(dialog, "distinguishCase")->isChecked();
            widthBox = child<QCheckBox>(dialog, "distinguishWidth")->isChecked();
            nextIsDefault = child<QPushButton>(dialog, "next")->isDefault();
            child<QPushButton>(dialog, "cancel")->click();
        });
        const FindAnswer answer = dialogs.runFindDialog(request());
        QCOMPARE(title, QStringLiteral("検索ジャンプ"));
        QCOMPARE(text, QStringLiteral("会議室"));
        QCOMPARE(history, (QStringList{QStringLiteral("新しい"), QStringLiteral("older")}));
        QVERIFY(caseBox);
        QVERIFY(!widthBox);
        QVERIFY(nextIsDefault);
        QCOMPARE(answer.button, FindButton::Cancel);
    }

    void jumpDialogEndsWithTheButtonAndTheTypedString_data() {
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("button");
        // next and previous are the names of the buttons to click; enter, alt-b and escape stand
        // for keys and are told apart in the test.
        QTest::newRow("次を検索") << QStringLiteral("next") << int(FindButton::Next);
        QTest::newRow("前を検索") << QStringLiteral("previous") << int(FindButton::Previous);
        QTest::newRow("Enter") << QStringLiteral("enter") << int(FindButton::Next);
        QTest::newRow("Alt+B") << QStringLiteral("alt-b") << int(FindButton::Previous);
        QTest::newRow("Esc") << QStringLiteral("escape") << int(FindButton::Cancel);
    }
    void jumpDialogEndsWithTheButtonAndTheTypedString() {
        QFETCH(QString, press);
        QFETCH(int, button);
        QtFindDialogs dialogs(nullptr, {});
        whenModal([&](QWidget* dialog) {
            typeText(dialog, QStringLiteral("ﾃｽﾄ検索"));
            // Width starts off in the request, so one click turns it on; case is left alone and
            // must stay on.
            clickBox(child<QCheckBox>(dialog, "distinguishWidth"));
            // A mnemonic clicks its control the way a mouse click does, a moment later.
            QTest::keyClick(dialog, Qt::Key_T, Qt::AltModifier);
            QTRY_VERIFY(child<QCheckBox>(dialog, "titlesOnly")->isChecked());
            if (press == "enter") {
                // Return is typed in the text field and must act as the default button, which is
                // Next.
                QTest::keyClick(child<QComboBox>(dialog, "text")->lineEdit(), Qt::Key_Return);
            } else if (press == "alt-b") {
                QTest::keyClick(dialog, Qt::Key_B, Qt::AltModifier);
            } else if (press == "escape") {
                QTest::keyClick(dialog, Qt::Key_Escape);
            } else {
                QTest::mouseClick(child<QPushButton>(dialog, press.toLatin1().constData()),
                                  Qt::LeftButton);
            }
        });
        const FindAnswer answer = dialogs.runFindDialog(request());
        QCOMPARE(int(answer.button), button);
        // After a cancel only the button counts, so the string and options are not compared.
        if (answer.button == FindButton::Cancel) return;
        QCOMPARE(answer.text, sjis(u8"ﾃｽﾄ検索"));
        QVERIFY(answer.options.distinguishWidth);
        QVERIFY(answer.options.distinguishCase);
        QVERIFY(answer.options.titlesOnly);
        QVERIFY2(answer.options.narrowType == NarrowType::Or, "kept for the other dialog");
    }

    void aHistoryEntryBecomesTheString() {
        QtFindDialogs dialogs(nullptr, {});
        whenModal([&](QWidget* dialog) {
            // The typed text is not an entry: Down steps from the newest to the next one.
            QTest::keyClick(child<QComboBox>(dialog, "text"), Qt::Key_Down);
            child<QPushButton>(dialog, "next")->click();
        });
        QCOMPARE(dialogs.runFindDialog(request()).text, std::string("older"));
    }

    void helpOpensAtTheDialogsKeyword() {
        std::vector<std::string> keywords;
        // The callback gets a view, so the characters are copied into strings that last until the
        // comparison.
        QtFindDialogs dialogs(nullptr, [&](std::string_view k) { keywords.emplace_back(k); });
        for (int narrow = 0; narrow < 2; ++narrow) {
            whenModal([&](QWidget* dialog) {
                // Help leaves the dialog open, so it still has to be closed by cancel for the call
                // to return.
                child<QPushButton>(dialog, "help")->click();
                QVERIFY(dialog->isVisible());
                child<QPushButton>(dialog, "cancel")->click();
            });
            if (narrow) {
                dialogs.runFindNarrowDialog(request());
            } else {
                dialogs.runFindDialog(request());
            }
        }
        // The jump dialog runs first and the narrowing one second, which fixes the order of the
        // keywords.
        QCOMPARE(keywords, (std::vector<std::string>{sjis(u8"検索"), sjis(u8"検索モード")}));
    }

    void narrowDialogTakesTheTypeAndOptions_data() {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<int>("type");
        QTest::newRow("AND") << QStringLiteral("and") << int(NarrowType::And);
        // Or is already chosen by the request, so this row checks that a click on the checked
        // button keeps it.
        QTest::newRow("OR") << QStringLiteral("or") << int(NarrowType::Or);
        QTest::newRow("内容") << QStringLiteral("content") << int(NarrowType::Content);
    }
    void narrowDialogTakesTheTypeAndOptions() {
        QFETCH(QString, radio);
        QFETCH(int, type);
        QtFindDialogs dialogs(nullptr, {});
        QString title;
        bool orChecked = false;
        whenModal([&](QWidget* dialog) {
            title = dialog->windowTitle();
            // Read before the click below, so it shows the type the dialog opened with.
            orChecked = child<QRadioButton>(dialog, "or")->isChecked();
            typeText(dialog, QStringLiteral("ＩＤ"));
            // Case comes in on, so the mnemonic turns it off. The click takes effect a moment
            // later, hence the wait before going on.
            QTest::keyClick(dialog, Qt::Key_C, Qt::AltModifier);
            QTRY_VERIFY(!child<QCheckBox>(dialog, "distinguishCase")->isChecked());
            clickBox(child<QRadioButton>(dialog, radio.toLatin1().constData()));
            // Return closes the dialog through its OK, so the answer carries Ok and not Next as in
            // the jump dialog.
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        const FindAnswer answer = dialogs.runFindNarrowDialog(request());
        QCOMPARE(title, QStringLiteral("検索絞り込み"));
        QVERIFY(orChecked);
        QCOMPARE(answer.button, FindButton::Ok);
        QCOMPARE(answer.text, sjis(u8"ＩＤ"));
        QVERIFY(!answer.options.distinguishCase);
        QCOMPARE(int(answer.options.narrowType), type);
    }

    void narrowDialogCancelGivesCancel() {
        QtFindDialogs dialogs(nullptr, {});
        whenModal([&](QWidget* dialog) {
            // The typed text makes sure that a cancel after a change is still reported as a
            // cancel.
            typeText(dialog, QStringLiteral("x"));
            child<QPushButton>(dialog, "cancel")->click();
        });
        QCOMPARE(dialogs.runFindNarrowDialog(request()).button, FindButton::Cancel);
    }
};

}  // namespace kelm

// The class is declared in a source file and not in a header, so its moc output is included below,
// after the declaration it needs.
QTEST_MAIN(kelm::FindDialogsTest)
#include "find_dialogs_test.moc"
