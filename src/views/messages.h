/*
 * Holds the views' Japanese texts as UTF-8 constants, and gathers them in one table at the end.
 * The mark commands convert a text with sjis before handing it to the user interface. Placeholders
 * such as "%d" are found by searching the text at run time, so the compiler does not notice when a
 * text and the code that fills it disagree.
 */
#pragma once
// Texts the views show.

#include <string_view>

namespace kelm {

inline constexpr std::u8string_view kMsgNoTreeData = u8"ｺﾒﾝﾄ機能の対象となるﾃﾞｰﾀがありません";
inline constexpr std::u8string_view kMsgNoSenderId = u8"IDがないので無効です";
// The title of a separator made when a room is regrouped.
inline constexpr std::u8string_view kSeparatorTitle =
    u8"　－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－　";
// Marks and jumps. A count goes in for "%d" or "%ld".
inline constexpr std::u8string_view kMsgCannotCancel = u8"取り消しができません";
inline constexpr std::u8string_view kMsgAskCancelSelection = u8"%d件の選択を取り消しますか";
inline constexpr std::u8string_view kMsgAskDelete = u8"%d件を削除指定しますか";
inline constexpr std::u8string_view kMsgAskCancelDeletion = u8"%d件の削除指定を取り消しますか";
// "%ld" here and "%d" in the deletion question come out alike, because withCount looks for both;
// 12 gives "12件をタグ設定しますか".
inline constexpr std::u8string_view kMsgAskSetTags = u8"%ld件をタグ設定しますか";
inline constexpr std::u8string_view kMsgCannotTag = u8"ﾀｸﾞ設定ができません";
inline constexpr std::u8string_view kMsgAskCancelTags = u8"%ld件のタグ設定を取り消しますか";
// This question and the next carry no count and are shown without going through withCount.
inline constexpr std::u8string_view kMsgAskReadUpToHere = u8"ここまでを既読としますか";
inline constexpr std::u8string_view kMsgAskUnreadFromHere = u8"以降の既読を取消しますか";
inline constexpr std::u8string_view kMsgNoTag = u8"ﾀｸﾞが見つかりません";
inline constexpr std::u8string_view kMsgAtFirst = u8"先頭です";
inline constexpr std::u8string_view kMsgAtLast = u8"最終です";
inline constexpr std::u8string_view kMsgNoCommentSource = u8"コメント元はありません";
inline constexpr std::u8string_view kMsgNoParentComment = u8"親コメントはありません";
// The automatic display's timer (4) could not be had.
inline constexpr std::u8string_view kMsgTimerUnavailable = u8"タイマの獲得に失敗しました";

// Search. The jump says "｢%s｣" with half-width brackets, the narrowing "「%s」".
inline constexpr std::u8string_view kMsgJumpNotFound = u8"｢%s｣が見つかりません";
inline constexpr std::u8string_view kMsgNarrowNotFound = u8"「%s」が見つかりません";
// Takes two values, the text first and then the count: "abc" and 3 give "「abc」が3件あります". withCount
// alone would leave the "%s" in place.
inline constexpr std::u8string_view kMsgHitCount = u8"「%s」が%d件あります";
inline constexpr std::u8string_view kMsgTitlesFound = u8"%dﾀｲﾄﾙで発見";
inline constexpr std::u8string_view kMsgSearchingNext = u8"次検索処理中";
inline constexpr std::u8string_view kMsgSearchingPrevious = u8"前検索処理中";
inline constexpr std::u8string_view kMsgSearchingAnd = u8"AND検索処理中";
inline constexpr std::u8string_view kMsgSearchingOr = u8"OR検索処理中";

// Closing a log. "%s" is the log's file name.
inline constexpr std::u8string_view kMsgAskClose = u8"%s ﾛｸﾞﾌｧｲﾙを終了してもいいですか";
inline constexpr std::u8string_view kMsgAskRewrite = u8"元の%s ﾛｸﾞﾌｧｲﾙを修正してもいいですか";
inline constexpr std::u8string_view kMsgAskRewriteOnReload =
    u8"%s ﾛｸﾞﾌｧｲﾙは読み直しで修正してもいいですか";
// Ends in a question, whether to close although the log is write-protected and will not be
// changed; the next text only reports the same state and asks nothing.
inline constexpr std::u8string_view kMsgReadOnlyAskClose =
    u8"%s ﾛｸﾞﾌｧｲﾙは書き込み禁止中なので修正されません。終了しますか";
inline constexpr std::u8string_view kMsgReadOnlyNotRewritten =
    u8"%s ﾛｸﾞﾌｧｲﾙは書き込み禁止中なので修正されません。";
inline constexpr std::u8string_view kMsgRewriting = u8"ﾛｸﾞﾌｧｲﾙ修正中";
inline constexpr std::u8string_view kMsgLogInUse =
    u8"%s ﾛｸﾞﾌｧｲﾙは他のﾌﾟﾛｸﾞﾗﾑが書き込み中なので、削除した項目は取り除かれていません。";
// Differs from the text before it in its cause: there another program is writing to the log now,
// here the log was replaced or rewritten after it was loaded.
inline constexpr std::u8string_view kMsgLogChanged =
    u8"%s ﾛｸﾞﾌｧｲﾙは読み込んだ後で置き換えられたか書き換えられたので修正されません。";
// The second line of a message about a rewrite that stopped.
inline constexpr std::u8string_view kMsgLogLeftAsItWas = u8"%s ﾛｸﾞﾌｧｲﾙは元のままです。";

// Lists the texts above in the order they are declared. The list is kept by hand: a text added
// above but not here still compiles, and code that goes through the table will not see it. The
// entries are views of string literals, which last for the whole run, so the table copies no
// characters.
inline constexpr std::u8string_view kViewsMessages[] = {
    kMsgNoTreeData,
    kMsgNoSenderId,
    kSeparatorTitle,
    kMsgCannotCancel,
    kMsgAskCancelSelection,
    kMsgAskDelete,
    kMsgAskCancelDeletion,
    kMsgAskSetTags,
    kMsgCannotTag,
    kMsgAskCancelTags,
    kMsgAskReadUpToHere,
    kMsgAskUnreadFromHere,
    kMsgNoTag,
    kMsgAtFirst,
    kMsgAtLast,
    kMsgNoCommentSource,
    kMsgNoParentComment,
    kMsgTimerUnavailable,
    kMsgJumpNotFound,
    kMsgNarrowNotFound,
    kMsgHitCount,
    kMsgTitlesFound,
    kMsgSearchingNext,
    kMsgSearchingPrevious,
    kMsgSearchingAnd,
    kMsgSearchingOr,
    kMsgAskClose,
    kMsgAskRewrite,
    kMsgAskRewriteOnReload,
    kMsgReadOnlyAskClose,
    kMsgReadOnlyNotRewritten,
    kMsgRewriting,
    kMsgLogInUse,
    kMsgLogChanged,
    kMsgLogLeftAsItWas,
};

}  // namespace kelm
