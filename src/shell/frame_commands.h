#pragma once
// The numbers of the commands the frame window carries out itself (the main menu's numbers).

namespace kelm {

inline constexpr int kCmdReload = 1003;        // 読み直し
inline constexpr int kCmdCloseLog = 1008;      // ログ閲覧の終了
inline constexpr int kCmdDiscardLog = 1009;    // ログ閲覧の取消し終了
inline constexpr int kCmdEndAll = 1010;        // 全て終了
inline constexpr int kCmdCascade = 6001;       // 重ねて表示
inline constexpr int kCmdTile = 6002;          // 並べて表示
inline constexpr int kCmdArrangeIcons = 6003;  // アイコンの整列
inline constexpr int kCmdCloseAll = 6004;      // 全てクローズ
inline constexpr int kCmdNextWindow = 6005;    // ウィンドウ切替え
inline constexpr int kCmdHelpContents = 7001;  // 目次
inline constexpr int kCmdHelpSearch = 7002;    // キーワードで検索

}  // namespace kelm
