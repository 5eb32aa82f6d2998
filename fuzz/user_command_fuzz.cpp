// User command templates come from environment files and the values they insert from logs:
// any template must expand within its limits, and a value, whatever its bytes, must stay in
// the one argument it was inserted into.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "document/title_node.h"
#include "output/user_command_line.h"
#include "text/sjis.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bytes before the first NUL are the template, the rest the item's title.
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = bytes.find('\0');
    const std::string_view text = bytes.substr(0, nul);
    const std::string_view title = nul == std::string_view::npos ? "" : bytes.substr(nul + 1);

    kelm::TitleNode section{};
    section.kind = kelm::kKindRoomHeading;
    std::memcpy(section.senderId, "FCOMPUTE", sizeof section.senderId);
    kelm::TitleNode item{};
    item.parent = &section;
    kelm::copyBounded(item.title, sizeof item.title, title);
    kelm::UserCommandValues values;
    values.item = &item;
    values.names = kelm::logNamesOf("/logs/A B.LOG", '/');
    values.temporaryPath = "/tmp/kelm-x/FCOMPUTE-abcdef.@_@";

    const kelm::UserCommandLine line = kelm::expandUserCommand(text, values);
    if (line.text.size() > kelm::kCommandLineBytes) std::abort();

    // The title is one argument between the template's two, or none when nothing of it is
    // left to insert; never a blank, quote or control byte of it ends or starts another.
    const kelm::UserCommandLine around = kelm::expandUserCommand("x $T y", values);
    const std::vector<std::string>& words = around.arguments;
    if (words.size() < 2 || words.size() > 3 || words.front() != "x" || words.back() != "y")
        std::abort();
    if (words.size() == 3) {
        if (words[1].empty() || words[1].size() > 80) std::abort();
        for (char c : words[1])
            if (static_cast<unsigned char>(c) < 0x20) std::abort();
    }
    return 0;
}
