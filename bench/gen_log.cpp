// gen_log SIZE OUTPUT [SEED] [--random-lines]: writes a synthetic capture log of at least SIZE
// bytes (a number, optionally followed by K or M) to OUTPUT, with random lines among its own
// when asked. The same size and seed give the same file.

#include <charconv>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "log_generator.h"
#include "text/encoding.h"

namespace {

std::optional<std::uint64_t> number(std::string_view text, bool allowSuffix) {
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc()) return std::nullopt;
    std::string_view suffix(end, static_cast<std::size_t>(text.data() + text.size() - end));
    if (suffix.empty()) return value;
    if (!allowSuffix) return std::nullopt;
    if (suffix == "K" || suffix == "k") return value << 10;
    if (suffix == "M" || suffix == "m") return value << 20;
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    const bool randomLines = argc >= 2 && std::string_view(argv[argc - 1]) == "--random-lines";
    if (randomLines) --argc;
    std::optional<std::uint64_t> size = argc >= 3 ? number(argv[1], true) : std::nullopt;
    std::optional<std::uint64_t> seed = argc == 4 ? number(argv[3], false) : 1;
    if (argc < 3 || argc > 4 || !size || !seed) {
        std::cerr << "usage: gen_log SIZE OUTPUT [SEED] [--random-lines]   (SIZE in bytes, or "
                     "with K or M)\n";
        return 2;
    }
    const std::string path = kelm::fromUtf8(argv[2]);
    const bool written = randomLines
                             ? kelm::bench::writeGeneratedLogWithRandomLines(path, *size, *seed)
                             : kelm::bench::writeGeneratedLog(path, *size, *seed);
    if (!written) {
        std::cerr << "gen_log: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
