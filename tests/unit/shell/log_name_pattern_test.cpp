/*
 * Checks the matching of log file names against DOS-style masks, first one mask at a time and then
 * as a comma-separated list where one hit is enough. Tables pair a mask with a name and the
 * expected answer, and cover short and long names, missing extensions and CP932 text. The last
 * test feeds generated bytes to both functions to show that they return on malformed input too.
 */
#include "shell/log_name_pattern.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/fixtures.h"

namespace kelm {
namespace {

using test::cp932;

// The pattern is one mask in the first test and a whole comma-separated list in the second.
struct Case {
    std::string pattern;
    std::string name;
    bool matches;
};

TEST(LogNamePatternTest, MatchesNameAndExtensionByTheDosRules) {
    const Case cases[] = {
        {"*.LOG", "NIF0101.LOG", true},
        {"*.LOG", "nif0101.log", true},
        {"*.log", "NIF0101.LOG", true},
        {"*.LOG", "NIF0101.TXT", false},
        {"*.LOG", "NIF0101", false},
        {"*.LOG", "NIF0101.LOGX", false},
        // "?" also stands for a missing character, so short names fill the 8.3 mask.
        {"????????.???", "A.B", true},
        {"????????.???", "ABCDEFGH.LOG", true},
        {"????????.???", "README", true},
        {"NIF?????.LOG", "NIF.LOG", true},
        {"NIF?????.LOG", "NIFTY01.LOG", true},
        {"A?C.TXT", "ABC.TXT", true},
        {"A?C.TXT", "AC.TXT", false},
        {"A?C.TXT", "ABBC.TXT", false},
        // "*" takes the rest of its part; what follows it there is never looked at.
        {"N*X.LOG", "NABC.LOG", true},
        {"N*", "NIFTY", true},
        {"N*", "NIFTY.LOG", false},
        {"*", "README", true},
        {"*.*", "README", true},
        {"*.*", "A.LOG", true},
        {"LOG.*", "LOG.", true},
        {"LOG", "log", true},
        {"LOG", "LOG.TXT", false},
        // The last "." splits a name with several.
        {"*.LOG", "2024.01.01.log", true},
        {"2024.01.*", "2024.01.01", true},
        {"*.01", "2024.01.01", true},
        {"*.LOG", ".log", true},
        // Long names: "*" reaches any length, "?" stays one character.
        {"*.LOG", "nifty-serve-2024-01-01.log", true},
        {"NIF*.LOG", "NIFTY-SERVE-CAPTURE.LOG", true},
        {"????????.???", "LONGERNAME.LOG", false},
        {"????????.???", "NAME.HTML", false},
        {"*.???", "CAPTURE.HTML", false},
        {"*.*", "nifty-serve.capture.html", true},
        // A double-byte character is one character and compares whole; its trail byte is no
        // ASCII letter to fold.
        {cp932(u8"ニフ*.LOG"), cp932(u8"ニフティ.LOG"), true},
        {cp932(u8"?.LOG"), cp932(u8"日.log"), true},
        {cp932(u8"?.LOG"), cp932(u8"日本.LOG"), false},
        {cp932(u8"??.LOG"), cp932(u8"日本.LOG"), true},
        {cp932(u8"ア.LOG"), cp932(u8"ア.log"), true},
        {cp932(u8"ア.LOG"), cp932(u8"ヂ.LOG"), false},
        {cp932(u8"ホ*"), cp932(u8"セ"), false},
        {cp932(u8"Ａ*.LOG"), cp932(u8"ａ.LOG"), false},
        // A lone lead byte is a character of its own.
        {"AB?", "AB\x83", true},
        {"AB\x83", "AB\x83", true},
        {"*.LOG", "AB\x83", false},
        {"", "A.LOG", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matchesLogNamePattern(c.pattern, c.name), c.matches)
            << "pattern \"" << c.pattern << "\" name \"" << c.name << "\"";
    }
}

TEST(LogNamePatternTest, AnyPatternOfTheListMatches) {
    // Blanks around a mask do not count, and an empty item between or after commas matches
    // nothing, so ",," rejects a name that "*.LOG," accepts.
    const Case cases[] = {
        {"*.LOG,*.TXT", "A.TXT", true},
        {"*.LOG,*.TXT", "A.LOG", true},
        {"*.LOG,*.TXT", "A.DOC", false},
        {" *.LOG , NIF*.TXT ", "NIFTY.TXT", true},
        {"*.LOG,", "A.LOG", true},
        {",*.LOG", "A.LOG", true},
        {",,", "A.LOG", false},
        {"", "A.LOG", false},
        {" ", "A.LOG", false},
        {cp932(u8"日記*.TXT,ニフ*.LOG"), cp932(u8"ニフ0101.LOG"), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matchesLogNamePatterns(c.pattern, c.name), c.matches)
            << "list \"" << c.pattern << "\" name \"" << c.name << "\"";
    }
}

TEST(LogNamePatternTest, ArbitraryBytesNeitherCrashNorHang) {
    // The fixed seed makes every run use the same bytes, so a failure can be repeated. The
    // unsigned multiplication wraps around by definition.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<char>((seed >> 16) & 0xFF);
    };
    const std::string alphabet = std::string("*?.,") + '\x83' + '\x41' + '\x61' + '\xFC';
    // The length runs from 0 to 39 and starts again, so empty input comes up too.
    for (int round = 0; round < 2000; ++round) {
        std::string pattern;
        std::string name;
        for (int i = 0; i < round % 40; ++i) {
            char c = next();
            // The cast to unsigned char keeps the index from going negative where char is signed.
            pattern += (c & 1) ? alphabet[static_cast<unsigned char>(c) % alphabet.size()] : c;
            name += next();
        }
        // The result is ignored because returning at all is what counts here; the next line does
        // have a fixed answer, as "*.*" must match any name, even an empty one.
        matchesLogNamePatterns(pattern, name);
        ASSERT_TRUE(matchesLogNamePattern("*.*", name)) << name;
    }
    // A run of 5000 stars must still finish and match, while 5000 commas hold only empty items and
    // match nothing.
    EXPECT_TRUE(matchesLogNamePatterns(std::string(5000, '*'), "A"));
    EXPECT_FALSE(matchesLogNamePatterns(std::string(5000, ','), "A"));
}

}  // namespace
}  // namespace kelm
