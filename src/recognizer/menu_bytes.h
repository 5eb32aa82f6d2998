#pragma once
// Whether raw log bytes may hold the first line of a forum menu, judged at the pace of a block
// scan instead of reading their lines. The lines the reader makes of bytes are pieces of them
// with blanks where cleaning changes a byte, unless a byte joins two pieces into one: the
// reader drops NUL, Ctrl-Z and a CR that ends no line, and a backspace erases the byte before
// it. Where no such byte and no menu text stands in the bytes, no line read from them starts
// a menu.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/log_document.h"

namespace kelm {

// Fed the bytes of a stretch in pieces, in order.
class MenuBytes {
public:
    // False once the bytes so far may hold a menu's first line or a joining byte.
    bool feed(std::string_view bytes);
    // The same, judging the last bytes, once every piece has been fed.
    bool finish();
    bool mayHoldMenu() const { return m_found; }

private:
    bool scan(std::string_view window, std::size_t judged);

    std::string m_window;  // the bytes fed but not judged yet
    bool m_found = false;
};

// The same over bytes [from, to) of the document's current file; the reader's position is
// kept. True where the bytes cannot be read.
bool mayHoldForumMenu(LogDocument& doc, std::int32_t from, std::int32_t to);

}  // namespace kelm
