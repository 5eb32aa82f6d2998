#pragma once
// The numbers of the commands the frame window carries out itself (the main menu's numbers).

namespace kelm {

inline constexpr int kCmdOpenLogs = 1001;             // 読み込み
inline constexpr int kCmdBatchLogs = 1002;            // 一括整理
inline constexpr int kCmdReload = 1003;               // 読み直し
inline constexpr int kCmdPrintSettings = 1004;        // 印刷の設定
inline constexpr int kCmdTitleOutput = 1005;          // タイトル出力
inline constexpr int kCmdPrint = 1006;                // 印刷
inline constexpr int kCmdUserCommand = 1007;          // 利用者コマンド起動
inline constexpr int kCmdCloseLog = 1008;             // ログ閲覧の終了
inline constexpr int kCmdDiscardLog = 1009;           // ログ閲覧の取消し終了
inline constexpr int kCmdEndAll = 1010;               // 全て終了
inline constexpr int kCmdEnvironmentSettings = 5001;  // 環境の設定
inline constexpr int kCmdOperationSettings = 5002;    // 操作の設定
inline constexpr int kCmdEnvironmentFile = 5003;      // 環境ファイルの登録
inline constexpr int kCmdScriptFile = 5004;           // スクリプトファイルの登録
inline constexpr int kCmdKeySettings = 5005;          // キー＆マウスの設定
inline constexpr int kCmdColorSettings = 5006;        // 色の設定
inline constexpr int kCmdDisplaySettings = 5007;      // 画面モードの設定
inline constexpr int kCmdFontSettings = 5008;         // フォントの設定
inline constexpr int kCmdAbout = 7003;                // バージョン情報
inline constexpr int kCmdCascade = 6001;              // 重ねて表示
inline constexpr int kCmdTile = 6002;                 // 並べて表示
inline constexpr int kCmdArrangeIcons = 6003;         // アイコンの整列
inline constexpr int kCmdCloseAll = 6004;             // 全てクローズ
inline constexpr int kCmdNextWindow = 6005;           // ウィンドウ切替え
inline constexpr int kCmdHelpContents = 7001;         // 目次
inline constexpr int kCmdHelpSearch = 7002;           // キーワードで検索

}  // namespace kelm
