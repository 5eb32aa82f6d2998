#pragma once
// The 24 colour items of the settings (Settings::Color) by their fixed numbers, as the views
// name what is to be drawn in which colour.

namespace kelm {

inline constexpr int kColorStatusBackground = 0;  // ｽﾃｰﾀｽ情報背景色
inline constexpr int kColorTitleFocused = 1;  // ﾀｲﾄﾙ画面背景色(ﾌｫｰｶｽ), also the bar's text
inline constexpr int kColorContentFocused = 2;         // 内容画面背景色(ﾌｫｰｶｽ)
inline constexpr int kColorStatusText = 3;             // ｽﾃｰﾀｽ情報
inline constexpr int kColorParentLine = 4;             // 親ﾀｲﾄﾙ表示
inline constexpr int kColorParentTitle = 5;            // 親ﾀｲﾄﾙ
inline constexpr int kColorTitle = 6;                  // 一般ﾀｲﾄﾙ
inline constexpr int kColorEndTitle = 7;               // 終りﾀｲﾄﾙ
inline constexpr int kColorSelectedTitle = 8;          // 選択中ﾀｲﾄﾙ
inline constexpr int kColorDeletedTitle = 9;           // 削除中ﾀｲﾄﾙ
inline constexpr int kColorSelectedDeletedTitle = 10;  // 選択&削除中ﾀｲﾄﾙ
inline constexpr int kColorTaggedTitle = 11;           // ﾀｸﾞ設定中ﾀｲﾄﾙ
inline constexpr int kColorReadTitle = 12;             // 既読ﾀｲﾄﾙ
inline constexpr int kColorSeparatorTitle = 13;        // ｾﾊﾟﾚｰﾀﾀｲﾄﾙ
inline constexpr int kColorTreeLine = 14;              // ｺﾒﾝﾄﾂﾘｰﾗｲﾝ
inline constexpr int kColorContentText = 15;           // 内容表示
inline constexpr int kColorSearchHit = 16;             // 検索表示
inline constexpr int kColorBreakMark = 17;             // 改行ﾏｰｸ
inline constexpr int kColorLeftMark = 18;              // ←ﾏｰｸ
inline constexpr int kColorUpMark = 19;                // ↑ﾏｰｸ
inline constexpr int kColorDownMark = 20;              // ↓ﾏｰｸ
inline constexpr int kColorRightMark = 21;             // →ﾏｰｸ
inline constexpr int kColorTitleUnfocused = 22;  // ﾀｲﾄﾙ画面背景色(非ﾌｫｰｶｽ)
inline constexpr int kColorContentUnfocused = 23;  // 内容画面背景色(非ﾌｫｰｶｽ)

}  // namespace kelm
