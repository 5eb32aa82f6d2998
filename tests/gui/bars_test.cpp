/*
 * Checks the function-key bar and the speed bar through what a user meets: labels, button places,
 * clicks, hover help and icon pictures. Each behaviour test builds its own settings and a host
 * that writes the bar's requests down as text, then compares that list with the expected one.
 * Order matters in those lists, since help has to end before the action and the focus goes back
 * last. The speed bar also needs its button states handed to it before it lets log commands
 * through.
 */
#include <QEnterEvent>
#include <QImage>
#include <QSet>
#include <QTest>
#include <cstring>
#include <variant>
#include <vector>

#include "document/display_mode.h"
#include "gui/bar_host.h"
#include "gui/function_key_bar.h"
#include "gui/speed_bar.h"
#include "gui/speed_icon_art.h"
#include "shell/built_in_bindings.h"
#include "shell/command_table.h"
#include "text/encoding.h"
#include "views/mouse_table.h"

namespace kelm {

namespace {

// Keeps the calls of all kinds in one list, so that a test can compare their order as well as
// their content. With nothing in the disabled set, each command counts as enabled.
class RecordingBarHost final : public BarHost {
public:
    // One line per call, e.g. "post 2001 10", "key 37", "scroll 5", "focus", "beep",
    // "help 10", "end help".
    QStringList calls;
    QSet<int> disabled;

    void postFrameCommand(int command, int code) override {
        calls << QStringLiteral("post %1 %2").arg(command).arg(code);
    }
    // Being asked leaves no entry in the list, so a bar may ask as often as it likes without
    // upsetting the expected calls.
    bool commandEnabled(int command) const override { return !disabled.contains(command); }
    void postPaneKey(int key) override { calls << QStringLiteral("key %1").arg(key); }
    void postPaneScroll(ScrollKind kind) override {
        calls << QStringLiteral("scroll %1").arg(int(kind));
    }
    void returnFocus() override { calls << QStringLiteral("focus"); }
    void beep() override { calls << QStringLiteral("beep"); }
    void showCommandHelp(int code) override { calls << QStringLiteral("help %1").arg(code); }
    void endCommandHelp() override { calls << QStringLiteral("end help"); }
};

Settings builtInSettings() {
    Settings settings;
    setBuiltInBindings(settings);
    return settings;
}

// Stores the text as Shift-JIS bytes in row n, counted from 0, so コマンド１ is row 0. The text must be
// shorter than a row, because the terminator is written after its last byte.
void setUserCommand(EnvironmentTables& tables, int n, std::u8string_view text) {
    const std::string& bytes = sjis(text);
    std::memcpy(tables.userCommands[n], bytes.data(), bytes.size());
    tables.userCommands[n][bytes.size()] = '\0';
}

// The remaining slots stay 0, which means empty, so the bar gets a button only for slots that are
// filled.
std::array<std::int16_t, kIconSlots> onlyFirstTwoIcons() {
    std::array<std::int16_t, kIconSlots> icons{};
    icons[0] = 1;
    icons[1] = 2;
    return icons;
}

}  // namespace

// Qt Test runs the private slots as tests; one whose name ends in _data fills the table for the
// test of the same name, which then runs once per row.
class BarsTest : public QObject {
    Q_OBJECT
private slots:
    // State 0 is no modifier, 1 Shift, 2 Ctrl and 3 both. A key without a binding shows its plain
    // name, so Shift+F1 is labelled F1, with no word of the Shift.
    void functionKeyLabelsFollowTheShiftState_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("key");  // 1-12
        QTest::addColumn<QString>("label");
        QTest::newRow("F1") << 0 << kTitlePane << 1 << QStringLiteral("終了");
        QTest::newRow("F5") << 0 << kTitlePane << 5 << QStringLiteral("切出し");
        QTest::newRow("F11 unbound") << 0 << kTitlePane << 11 << QStringLiteral("F11");
        QTest::newRow("Shift F10") << 1 << kTitlePane << 10 << QStringLiteral("発言");
        QTest::newRow("Shift F1 unbound") << 1 << kTitlePane << 1 << QStringLiteral("F1");
        QTest::newRow("Ctrl F10") << 2 << kTitlePane << 10 << QStringLiteral("自動");
        QTest::newRow("Shift+Ctrl F10") << 3 << kTitlePane << 10 << QStringLiteral("ｸﾘｯﾌﾟ");
        QTest::newRow("content screen's own F12")
            << 0 << kContentPane << 12 << QStringLiteral("ｷｰ&&ﾏｳｽ");
    }
    void functionKeyLabelsFollowTheShiftState() {
        QFETCH(int, state);
        QFETCH(int, screen);
        QFETCH(int, key);
        QFETCH(QString, label);
        Settings settings = builtInSettings();
        settings.FunctionKey = 1;
        // Index 11 is F12 in the content screen's table. The other rows ask for the title screen,
        // so this binding does not reach them. Qt shows a doubled ampersand as one; a single one
        // would mark a shortcut letter.
        settings.Key2[11] = 53;  // ｷｰ&ﾏｳｽの設定, whose label holds "&&"
        EnvironmentTables tables;
        RecordingBarHost host;
        FunctionKeyBar bar(settings, tables, host);
        bar.refreshLabels(state, screen);
        QCOMPARE(bar.button(key - 1)->text(), label);
    }

    // The label is the first word without its at-sign, fitted to six Shift-JIS bytes: "edit" gets
    // two spaces, "abcdefghij" is cut to "abcdef", and 漢字漢字 with its eight bytes keeps three
    // characters. Doubling an ampersand comes after the fitting, so "a&b" still gets three spaces.
    // An empty command falls back to its numbered name.
    void userCommandLabelsShowTheCommandsFirstWord_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("label");
        QTest::newRow("at-sign and words")
            << QStringLiteral("@edit more words") << QStringLiteral("edit  ");
        QTest::newRow("long word") << QStringLiteral("abcdefghij x") << QStringLiteral("abcdef");
        QTest::newRow("no half character")
            << QStringLiteral("漢字漢字") << QStringLiteral("漢字漢");
        QTest::newRow("empty text") << QString() << QStringLiteral("ｺﾏﾝﾄﾞ1");
        QTest::newRow("ampersand") << QStringLiteral("a&b c") << QStringLiteral("a&&b   ");
    }
    void userCommandLabelsShowTheCommandsFirstWord() {
        QFETCH(QString, text);
        QFETCH(QString, label);
        Settings settings = builtInSettings();
        settings.FunctionKey = 2;
        settings.SKery[3] = kCodeFirstUserCommand;  // Shift+F4 → コマンド１
        EnvironmentTables tables;
        const QByteArray utf8 = text.toUtf8();
        // The view only borrows the bytes of utf8, which therefore has to be a named variable that
        // outlives the call.
        setUserCommand(tables, 0,
                       std::u8string_view(reinterpret_cast<const char8_t*>(utf8.constData()),
                                          static_cast<std::size_t>(utf8.size())));
        RecordingBarHost host;
        FunctionKeyBar bar(settings, tables, host);
        bar.refreshLabels(1, kTitlePane);
        QCOMPARE(bar.button(3)->text(), label);
    }

    void functionKeysAreGroupedWithGaps_data() {
        QTest::addColumn<int>("functionKey");
        QTest::addColumn<QList<int>>("gapsBefore");  // 0-based buttons after a gap
        QTest::newRow("fours") << 1 << QList<int>{4, 8};
        QTest::newRow("fives") << 2 << QList<int>{5, 10};
    }
    void functionKeysAreGroupedWithGaps() {
        QFETCH(int, functionKey);
        QFETCH(QList<int>, gapsBefore);
        Settings settings = builtInSettings();
        settings.FunctionKey = static_cast<std::int16_t>(functionKey);
        EnvironmentTables tables;
        RecordingBarHost host;
        FunctionKeyBar bar(settings, tables, host);
        const int width = bar.button(0)->width();
        QCOMPARE(bar.button(0)->x(), 0);
        QCOMPARE(bar.height(), bar.button(0)->height());
        // Distances between neighbours are compared rather than absolute places, so the test holds
        // for whatever button width the bar chooses. In groups of four, buttons 4 and 8 start four
        // pixels further on than the others.
        for (int n = 1; n < kFunctionKeys; ++n) {
            const int step = bar.button(n)->x() - bar.button(n - 1)->x();
            QCOMPARE(step, gapsBefore.contains(n) ? width + 4 : width);
        }
    }

    void noFunctionKeyBarWithFunctionKeyZero() {
        Settings settings = builtInSettings();
        settings.FunctionKey = 0;
        EnvironmentTables tables;
        RecordingBarHost host;
        FunctionKeyBar bar(settings, tables, host);
        QCOMPARE(bar.height(), 0);
        QVERIFY(bar.button(0) == nullptr);
        // There are no buttons to label here; the call has to come back without touching one.
        bar.refreshLabels(1, kTitlePane);
    }

    void functionKeyClicksActLikeTheirKeys_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<int>("buzzer");
        QTest::addColumn<QStringList>("calls");
        const QString help = QStringLiteral("help %1");
        // A click is a press and a release: help for the code starts and ends, then comes the
        // action, then the focus returns. This frame stays the same when the action is refused or
        // the key has no binding; only the middle part changes.
        auto calls = [&](int code, QStringList middle) {
            return QStringList{help.arg(code), QStringLiteral("end help")} + middle +
                   QStringList{QStringLiteral("focus")};
        };
        QTest::newRow("command") << 10 << false << 1 << calls(10, {QStringLiteral("post 2001 10")});
        // User commands share the frame command 1007, so the second number, the code, is what
        // tells them apart.
        QTest::newRow("user command")
            << 88 << false << 1 << calls(88, {QStringLiteral("post 1007 88")});
        QTest::newRow("disabled command beeps")
            << 10 << true << 1 << calls(10, {QStringLiteral("beep")});
        QTest::newRow("quiet without BuzzerMode") << 10 << true << 0 << calls(10, {});
        QTest::newRow("unbound beeps") << 0 << false << 1 << calls(0, {QStringLiteral("beep")});
        QTest::newRow("key") << 72 << false << 1 << calls(72, {QStringLiteral("key 37")});
        QTest::newRow("view key") << 78 << false << 1 << calls(78, {QStringLiteral("key 100")});
        QTest::newRow("scroll") << 109 << false << 1
                                << calls(109,
                                         {QStringLiteral("scroll %1").arg(int(ScrollKind::Top))});
    }
    void functionKeyClicksActLikeTheirKeys() {
        QFETCH(int, code);
        QFETCH(bool, disabled);
        QFETCH(int, buzzer);
        QFETCH(QStringList, calls);
        Settings settings = builtInSettings();
        settings.FunctionKey = 1;
        settings.BuzzerMode = static_cast<std::int16_t>(buzzer);
        settings.CKey2[6] = static_cast<std::uint8_t>(code);  // Ctrl+F7 of the content screen
        EnvironmentTables tables;
        RecordingBarHost host;
        // The host is asked about the frame command, so 2001 goes into the set and not the key's
        // code 10.
        if (disabled) host.disabled.insert(2001);
        FunctionKeyBar bar(settings, tables, host);
        bar.refreshLabels(2, kContentPane);
        QTest::mouseClick(bar.button(6), Qt::LeftButton);
        QCOMPARE(host.calls, calls);
    }

    // The last digit of the setting picks the place, and 10 more picks the large buttons.
    // Neighbours stand one pixel apart: 24 wide gives x 8, 33, 58 along the top, and 22 high gives
    // y 4, 27, 50 on the right. The pop-up fills two columns row by row, and the hidden bar is
    // laid out the same way.
    void speedButtonsArePlacedByPositionAndSize_data() {
        QTest::addColumn<int>("spead");
        QTest::addColumn<QList<QPoint>>("places");  // of the first three buttons
        QTest::addColumn<QSize>("button");
        QTest::newRow("top") << 1 << QList<QPoint>{{8, 2}, {33, 2}, {58, 2}} << QSize(24, 22);
        QTest::newRow("top, large")
            << 11 << QList<QPoint>{{8, 2}, {41, 2}, {74, 2}} << QSize(32, 29);
        QTest::newRow("right") << 2 << QList<QPoint>{{2, 4}, {2, 27}, {2, 50}} << QSize(24, 22);
        QTest::newRow("right, large")
            << 12 << QList<QPoint>{{2, 4}, {2, 34}, {2, 64}} << QSize(32, 29);
        QTest::newRow("pop-up") << 3 << QList<QPoint>{{2, 4}, {27, 4}, {2, 27}} << QSize(24, 22);
        QTest::newRow("hidden") << 0 << QList<QPoint>{{2, 4}, {27, 4}, {2, 27}} << QSize(24, 22);
    }
    void speedButtonsArePlacedByPositionAndSize() {
        QFETCH(int, spead);
        QFETCH(QList<QPoint>, places);
        QFETCH(QSize, button);
        Settings settings;
        settings.SpeadIcon = static_cast<std::int16_t>(spead);
        // Buttons close up over the gap: 26 slots give 25 buttons, and the second button shows
        // icon 3.
        settings.Icon[1] = 0;  // an empty slot takes no room
        RecordingBarHost host;
        // Declared before the bar so that it is destroyed after it; a child widget on the stack
        // must be gone before its parent is.
        QWidget frame;
        SpeedBar bar(settings, host, &frame);
        QCOMPARE(bar.buttons().size(), std::size_t{25});
        for (int i = 0; i < places.size(); ++i) {
            QCOMPARE(bar.buttons()[static_cast<std::size_t>(i)]->pos(), places[i]);
        }
        QCOMPARE(bar.buttons()[1]->icon(), 3);
        QCOMPARE(bar.buttons()[0]->size(), button);
        QCOMPARE(bar.isWindow(), spead == 3);
        switch (spead % 10) {
            case 1:
                // The bar is six pixels thicker than its buttons: 22 and 29 high give 28 and 35,
                // and 24 and 32 wide give 30 and 38.
                QCOMPARE(bar.height(), spead > 10 ? 35 : 28);
                break;
            case 2:
                QCOMPARE(bar.width(), spead > 10 ? 38 : 30);
                break;
            case 3:
                QCOMPARE(bar.size(), QSize(55, 327));
                break;
            default:
                QVERIFY(bar.isHidden());
        }
    }

    void speedBarWithTwoIconsClicksByState() {
        Settings settings;
        settings.Icon = onlyFirstTwoIcons();
        settings.Icon[2] = 3;  // 発言
        RecordingBarHost host;
        QWidget frame;
        SpeedBar bar(settings, host, &frame);
        QCOMPARE(bar.buttons().size(), std::size_t{3});
        QCOMPARE(bar.buttons()[1]->pos(), QPoint(33, 2));

        // The host calls every command enabled here, so the refusal comes from the bar's own
        // states, which nobody has set yet. Help still appears for the refused button.
        QTest::mouseClick(bar.buttons()[2], Qt::LeftButton);  // 発言 without a log
        QCOMPARE(host.calls, (QStringList{QStringLiteral("help 10"), QStringLiteral("end help"),
                                          QStringLiteral("beep"), QStringLiteral("focus")}));
        host.calls.clear();
        QTest::mouseClick(bar.buttons()[0], Qt::LeftButton);
        QVERIFY(host.calls.contains(QStringLiteral("post 1001 0")));

        bar.updateBarStates(speedSlotStates(settings.Icon, ActiveLogState{}, settings));
        host.calls.clear();
        QTest::mouseClick(bar.buttons()[2], Qt::LeftButton);
        // The speed bar posts 0 as the code, where the function-key bar passes the code of its
        // key.
        QCOMPARE(host.calls.filter(QStringLiteral("post")),
                 QStringList{QStringLiteral("post 2001 0")});

        // Changed after the bar was built, so the bar has to look at the setting when clicked and
        // not keep an earlier value.
        settings.BuzzerMode = 0;
        ActiveLogState automatic;
        automatic.displayMode = kModeAutoRunning;
        bar.updateBarStates(speedSlotStates(settings.Icon, automatic, settings));
        host.calls.clear();
        QTest::mouseClick(bar.buttons()[2], Qt::LeftButton);
        QCOMPARE(host.calls.filter(QStringLiteral("post")), QStringList{});
        QVERIFY(!host.calls.contains(QStringLiteral("beep")));
    }

    void hoveringShowsTheLongNameOfTheCommand() {
        Settings settings;
        RecordingBarHost host;
        QWidget frame;
        SpeedBar bar(settings, host, &frame);
        frame.show();
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        host.calls.clear();                      // the pointer may rest on the first button now
        SpeedButton* search = bar.buttons()[7];  // icon 8, 検索 (3001)
        // Sent straight to the button, so the result does not hang on where the real pointer is.
        QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
        QApplication::sendEvent(search, &enter);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(search, &leave);
        QApplication::sendEvent(search, &leave);  // only one end for one start
        QCOMPARE(host.calls, (QStringList{QStringLiteral("help %1").arg(codeOfFrameCommand(3001)),
                                          QStringLiteral("end help")}));
        // The expected list above uses the same lookup and would agree with a wrong code too; this
        // pins the number itself.
        QCOMPARE(codeOfFrameCommand(3001), 25);
    }

    void everyIconHasItsOwnPicture() {
        for (bool large : {false, true}) {
            const QImage strip = speedIconStrip(large).toImage();
            const QSize icon = speedIconSize(large);
            QCOMPARE(strip.size(), QSize(icon.width() * 26, icon.height()));
            // Equal pictures fall together in the set, so 26 entries at the end mean that no two
            // icons share the same bytes.
            QSet<QByteArray> pictures;
            for (int n = 0; n < 26; ++n) {
                const QImage one = strip.copy(QRect(QPoint(n * icon.width(), 0), icon));
                QVERIFY2(!one.isNull() && one != QImage(icon, one.format()),
                         qPrintable(QString::number(n + 1)));
                pictures.insert(
                    QByteArray(reinterpret_cast<const char*>(one.constBits()), one.sizeInBytes()));
            }
            QCOMPARE(pictures.size(), 26);
        }
        // The names do not depend on the icon size, so one pass outside the loop is enough.
        for (const SpeedIcon& icon : kSpeedIconTable) QVERIFY(hasExactCp932Form(icon.name));
    }
};

}  // namespace kelm

// Supplies the main function with the application object that widgets need. The moc file has to be
// included here because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(kelm::BarsTest)
#include "bars_test.moc"
