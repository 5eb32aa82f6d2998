// The file names log organizing builds: any template from an environment file over any values
// a log can give. Without a separator or a dot of the template's own, the name stays one
// plain name in the output directory, whatever the log held.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "output/confined_name.h"
#include "output/organize_name.h"

namespace {

// The input is the template, a line feed, then the values separated by tabs.
std::vector<std::string> valuesOf(std::string_view text) {
    std::vector<std::string> values(10);
    std::size_t i = 0;
    for (char c : text) {
        if (c == '\t') {
            if (++i == values.size()) break;
            continue;
        }
        values[i] += c;
    }
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = bytes.find('\n');
    const std::string_view entry = bytes.substr(0, std::min<std::size_t>(lineEnd, 80));
    const std::vector<std::string> v = valuesOf(
        lineEnd == std::string_view::npos ? std::string_view() : bytes.substr(lineEnd + 1));
    const kelm::OrganizerValues values{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]};
    const kelm::LocalTime now{1996, 4, 1, 21, 5, 9, 1};
    const kelm::NameMap fileNames;
    const kelm::OrganizeNameContext context{values, now, v[0], fileNames, {}};
    const std::string name =
        kelm::confinedFileName(kelm::expandOrganizeName(entry, context).expanded);
    if (entry.find_first_of("/\\:") == std::string_view::npos &&
        name.find('/') != std::string::npos)
        std::abort();
    if (entry.find('.') == std::string_view::npos && (name == "." || name == "..")) std::abort();
    return 0;
}
