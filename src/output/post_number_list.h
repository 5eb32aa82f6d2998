#pragma once
// $k of a post header: the message numbers of the selected items as runs, "3-5,9" for 3, 4,
// 5 and 9, within the room the header leaves it.

#include <cstddef>
#include <cstdint>
#include <string>

namespace kelm {

// The header with its list may take this many bytes.
inline constexpr std::size_t kNumberListLimit = 500;

class PostNumberList {
public:
    explicit PostNumberList(std::size_t room) : m_room(room) {}

    // Adds a number (0 is passed over); false, leaving the list as it was, when the list
    // would no longer fit its room.
    bool add(std::int32_t number);
    const std::string& text() const { return m_text; }

private:
    std::string rendered(std::int32_t runFirst, std::int32_t runLast) const;

    std::size_t m_room;
    std::string m_closed;  // the runs before the open one
    std::int32_t m_first = 0;
    std::int32_t m_last = 0;
    std::string m_text;
};

}  // namespace kelm
