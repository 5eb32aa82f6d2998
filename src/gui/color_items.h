#pragma once
// The 24 colour items of the settings as Qt colours, by their fixed numbers.

#include <QColor>

#include "document/settings.h"

namespace kelm {

// Scoped, so that the views' own constants for the items they use do not clash.
enum class ColorItem : int {
    StatusBackground = 0,             // ｽﾃｰﾀｽ情報背景色
    TitleBackground = 1,              // ﾀｲﾄﾙ画面背景色(ﾌｫｰｶｽ)
    ContentBackground = 2,            // 内容画面背景色(ﾌｫｰｶｽ)
    StatusText = 3,                   // ｽﾃｰﾀｽ情報
    ParentLine = 4,                   // 親ﾀｲﾄﾙ表示
    HeadingTitle = 5,                 // 親ﾀｲﾄﾙ
    ItemTitle = 6,                    // 一般ﾀｲﾄﾙ
    EndTitle = 7,                     // 終りﾀｲﾄﾙ
    SelectedTitle = 8,                // 選択中ﾀｲﾄﾙ
    DeletedTitle = 9,                 // 削除中ﾀｲﾄﾙ
    SelectedDeletedTitle = 10,        // 選択&削除中ﾀｲﾄﾙ
    TaggedTitle = 11,                 // ﾀｸﾞ設定中ﾀｲﾄﾙ
    ReadTitle = 12,                   // 既読ﾀｲﾄﾙ
    SeparatorTitle = 13,              // ｾﾊﾟﾚｰﾀﾀｲﾄﾙ
    TreeLine = 14,                    // ｺﾒﾝﾄﾂﾘｰﾗｲﾝ
    ContentText = 15,                 // 内容表示
    SearchHit = 16,                   // 検索表示
    LineBreakMark = 17,               // 改行ﾏｰｸ
    LeftMark = 18,                    // ←ﾏｰｸ
    UpMark = 19,                      // ↑ﾏｰｸ
    DownMark = 20,                    // ↓ﾏｰｸ
    RightMark = 21,                   // →ﾏｰｸ
    TitleBackgroundUnfocused = 22,    // ﾀｲﾄﾙ画面背景色(非ﾌｫｰｶｽ)
    ContentBackgroundUnfocused = 23,  // 内容画面背景色(非ﾌｫｰｶｽ)
};

// Components above 255 (a hand-edited profile) are taken as 255.
QColor toQColor(const Rgb& rgb);

// An item outside 0-23 gives the text colour of the content screen.
QColor colorItem(const Settings& settings, int item);
inline QColor colorItem(const Settings& settings, ColorItem item) {
    return colorItem(settings, static_cast<int>(item));
}

}  // namespace kelm
