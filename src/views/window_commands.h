#pragma once
// The numbers of the Edit, Jump and Display commands that a log window carries out (the main
// menu's numbers; keys, mouse buttons and the bars send the same ones).

namespace kelm {

inline constexpr int kCmdPost = 2001;            // 発言
inline constexpr int kCmdClipboardCopy = 2002;   // ｸﾘｯﾌﾟﾎﾞｰﾄﾞ複写
inline constexpr int kCmdClipboardQuote = 2003;  // 引用付きｸﾘｯﾌﾟﾎﾞｰﾄﾞ複写
inline constexpr int kCmdCopy = 2004;            // 複写
inline constexpr int kCmdCut = 2005;             // 切り出し
inline constexpr int kCmdDelete = 2006;          // 削除
inline constexpr int kCmdSelect = 2007;          // 選択
inline constexpr int kCmdSelectAll = 2008;       // 全て選択
inline constexpr int kCmdInvertSelection = 2009;      // 選択反転
inline constexpr int kCmdCancelSelection = 2010;      // 選択取消し
inline constexpr int kCmdCancelDeletion = 2011;       // 削除取消し
inline constexpr int kCmdSetTag = 2012;               // タグ設定
inline constexpr int kCmdCancelTag = 2013;            // タグ取消し
inline constexpr int kCmdSetRead = 2014;              // 既読設定
inline constexpr int kCmdCancelRead = 2015;           // 既読取消し
inline constexpr int kCmdInvertRead = 2016;           // 既読反転
inline constexpr int kCmdOrganizeCoarse = 2017;       // ログ整理(大分類)
inline constexpr int kCmdOrganizeDetailed = 2018;     // ログ整理(詳細分類)
inline constexpr int kCmdFind = 3001;                 // 検索
inline constexpr int kCmdFindPrevious = 3002;         // 前検索
inline constexpr int kCmdFindNext = 3003;             // 次検索
inline constexpr int kCmdFirstLine = 3004;            // 先頭行へ
inline constexpr int kCmdLastLine = 3005;             // 最終行へ
inline constexpr int kCmdPreviousItem = 3006;         // 前の項目へ
inline constexpr int kCmdNextItem = 3007;             // 次の項目へ
inline constexpr int kCmdImmediatelyPrevious = 3008;  // 直前の項目へ
inline constexpr int kCmdCommentSource = 3009;        // コメント元の項目へ
inline constexpr int kCmdPreviousParentComment = 3010;
inline constexpr int kCmdNextParentComment = 3011;
inline constexpr int kCmdPreviousTag = 3012;
inline constexpr int kCmdNextTag = 3013;
inline constexpr int kCmdPreviousUnread = 3014;
inline constexpr int kCmdNextUnread = 3015;
inline constexpr int kCmdHeadingList = 3016;  // 親ﾀｲﾄﾙ移動
inline constexpr int kCmdPreviousParentTitle = 3017;
inline constexpr int kCmdNextParentTitle = 3018;
inline constexpr int kCmdCommentTreeMode = 4001;
inline constexpr int kCmdIdMode = 4002;
inline constexpr int kCmdCommentIdMode = 4003;
inline constexpr int kCmdSearchMode = 4004;
inline constexpr int kCmdTagNarrowing = 4005;
inline constexpr int kCmdNormalMode = 4006;
inline constexpr int kCmdAutoMode = 4007;
inline constexpr int kCmdMoveBorder = 4008;  // 境界線を変更
inline constexpr int kCmdParentLine = 4009;  // 親タイトル行有効
inline constexpr int kCmdHorizontalSplit = 4010;
inline constexpr int kCmdVerticalSplit = 4011;
inline constexpr int kCmdSwitchScreens = 4012;
inline constexpr int kCmdJumpAll = 4013;  // 4014-4016: jump modes 1-3

// Whether a command is the log window's own.
bool isWindowCommand(int code);

// The direction in which a command's new current item is brought into view: forward for the
// commands that move on (next search, next parent comment, tag, unread, parent title, the
// narrowing's count and the marks), backward for the others.
bool isForwardCommand(int code);

}  // namespace kelm
