#pragma once
// The jumps of the Jump menu. Each one changes only the document's current item and returns
// it, or null when the cursor stays; the log window then brings it into view (refresh level 1).

#include <cstdint>

namespace kelm {

struct LogDocument;
struct TitleNode;

inline constexpr std::int16_t kJumpAll = 0;             // 前後
inline constexpr std::int16_t kJumpMessages = 1;        // 発言
inline constexpr std::int16_t kJumpUnreadMessages = 2;  // 未読
inline constexpr std::int16_t kJumpUnreadItems = 3;     // 未読2

// Whether a walk by jumpMode stops on the item. The first listed item and the end node always
// stop a walk, so that it ends at the ends of the list.
bool isJumpTarget(const TitleNode& item, std::int16_t jumpMode);

// The nearest target before / after the item (the first item or the end node at the ends).
TitleNode* previousTarget(TitleNode* item, std::int16_t jumpMode);
TitleNode* nextTarget(TitleNode* item, std::int16_t jumpMode);

// 直前の項目へ: exchanges current and previous. Nothing happens while there is no previous
// item or it is not in the display list any more.
TitleNode* jumpToImmediatelyPrevious(LogDocument& doc);
// 前の未読項目へ / 次の未読項目へ: by jump mode 3 when that is the document's, else 2.
TitleNode* jumpToPreviousUnread(LogDocument& doc);
TitleNode* jumpToNextUnread(LogDocument& doc);
// 前の親ﾀｲﾄﾙへ / 次の親ﾀｲﾄﾙへ: the nearest heading, or the first item / end node.
TitleNode* jumpToPreviousParentTitle(LogDocument& doc);
TitleNode* jumpToNextParentTitle(LogDocument& doc);
// 前のタグへ / 次のタグへ: says "ﾀｸﾞが見つかりません" when no listed tag lies that way.
TitleNode* jumpToPreviousTag(LogDocument& doc);
TitleNode* jumpToNextTag(LogDocument& doc);
// コメント元の項目へ: the message the current one comments on, looked for back through the
// items of the same kind under the same heading; says "コメント元はありません" otherwise.
TitleNode* jumpToCommentSource(LogDocument& doc);
// 前の親ｺﾒﾝﾄ項目へ / 次の親ｺﾒﾝﾄ項目へ: the nearest thread start (depth 0) before an item of
// another kind; says "親コメントはありません" otherwise.
TitleNode* jumpToPreviousParentComment(LogDocument& doc);
TitleNode* jumpToNextParentComment(LogDocument& doc);

}  // namespace kelm
