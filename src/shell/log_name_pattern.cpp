/*
 * Tests a log's name against a comma-separated pattern list. Each pattern and the name are split
 * at the last dot, and both halves must match. The comparison moves by whole characters, so a
 * double-byte character is never taken apart.
 */
#include "shell/log_name_pattern.h"

#include "text/sjis.h"
#include "text/trimmed.h"

namespace kelm {

namespace {

struct NameParts {
    std::string_view base;
    std::string_view extension;
};

// A name without a "." has an empty extension, so "*" alone takes only such names.
NameParts split(std::string_view name) {
    std::size_t dot = std::string_view::npos;
    // Each further dot replaces the one before: "A.B.LOG" splits into "A.B" and "LOG".
    for (std::size_t i = findChar(name, '.'); i != std::string_view::npos;
         i = findChar(name, '.', i + 1))
        dot = i;
    if (dot == std::string_view::npos) return {name, {}};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

std::size_t charWidth(std::string_view text, std::size_t i) {
    return isDoubleByteAt(text, i) ? 2 : 1;
}

char foldedAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool sameChar(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Double-byte characters are compared unfolded, since a second byte may have the value of an
    // ASCII letter.
    if (a.size() == 2) return a == b;
    return foldedAscii(a[0]) == foldedAscii(b[0]);
}

bool matchesPart(std::string_view pattern, std::string_view part) {
    std::size_t p = 0;
    std::size_t n = 0;
    while (p < pattern.size()) {
        // Whatever follows the "*" in this part is not looked at, so "A*B" also takes "AXY".
        if (pattern[p] == '*') return true;
        std::size_t pw = charWidth(pattern, p);
        if (pattern[p] == '?') {
            if (n < part.size()) n += charWidth(part, n);
        } else {
            if (n >= part.size()) return false;
            std::size_t nw = charWidth(part, n);
            if (!sameChar(pattern.substr(p, pw), part.substr(n, nw))) return false;
            n += nw;
        }
        p += pw;
    }
    // Characters left over in the name are a mismatch: "?" does not take "AB".
    return n == part.size();
}

}  // namespace

bool matchesLogNamePattern(std::string_view pattern, std::string_view name) {
    // Without this test an empty pattern would match an empty name, as both halves would be empty.
    if (pattern.empty()) return false;
    NameParts wanted = split(pattern);
    NameParts given = split(name);
    return matchesPart(wanted.base, given.base) && matchesPart(wanted.extension, given.extension);
}

bool matchesLogNamePatterns(std::string_view patternList, std::string_view name) {
    std::size_t start = 0;
    // A start equal to the size is the empty piece of an empty list or after a final comma. It
    // matches nothing, and the next start ends the loop.
    while (start <= patternList.size()) {
        std::size_t comma = findChar(patternList, ',', start);
        if (comma == std::string_view::npos) comma = patternList.size();
        if (matchesLogNamePattern(trimmed(patternList.substr(start, comma - start), " \t"), name))
            return true;
        start = comma + 1;
    }
    return false;
}

}  // namespace kelm
