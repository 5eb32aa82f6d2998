#include "recognizer/menu_bytes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "recognizer/heading_recognizer.h"
#include "support/fixtures.h"

namespace kelm {
namespace {

// What the scan stands for, byte by byte: a byte the reader drops or a backspace, a CR that
// ends no line, or a menu text, anywhere in the stretch.
bool plainlyMayHoldMenu(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\0' || c == '\b' || c == '\x1a') return true;
        if (c == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return true;
        for (std::string_view text : forumMenuTexts())
            if (bytes.substr(i).starts_with(text)) return true;
    }
    return false;
}

bool scanned(std::string_view bytes, const std::vector<std::size_t>& cuts) {
    MenuBytes scan;
    std::size_t at = 0;
    for (std::size_t cut : cuts) {
        scan.feed(bytes.substr(at, cut - at));
        at = cut;
    }
    scan.feed(bytes.substr(at));
    scan.finish();
    return scan.mayHoldMenu();
}

// Stretches of log-like pieces, the menu texts and pieces of them, decoys sharing their first
// bytes, and the bytes that join, fed in pieces cut anywhere (also inside a CR LF or a text).
TEST(MenuBytes, TellsWhatTheBytesPlainlyHold) {
    const std::string plain[] = {test::cp932(u8"　よろしくお願いします。"),
                                 "abcdefghijklmnopqrstuvwxyz0123456789", "\r\n"};
    std::vector<std::string> pieces = {"\n",
                                       "\r",
                                       std::string(1, '\0'),
                                       "\b",
                                       "\x1a",
                                       "1",
                                       ":",
                                       "*:",
                                       "FO",
                                       "FORUM",
                                       "21:10 ",
                                       "F",
                                       "O",
                                       test::cp932(u8"お知らせ"),
                                       test::cp932(u8"フォーラム"),
                                       "\t",
                                       "\x1b[0m",
                                       std::string(1, '\xe0'),
                                       std::string(1, '\xff')};
    for (std::string_view text : forumMenuTexts()) {
        pieces.emplace_back(text);
        pieces.emplace_back(text.substr(0, text.size() - 1));
    }
    std::mt19937 random(22);
    int mayHold = 0;
    int none = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string bytes;
        const int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            // Mostly plain text, so that both answers come often.
            bytes += random() % 8 == 0 ? pieces[random() % pieces.size()] : plain[random() % 3];
        }
        std::vector<std::size_t> cuts;
        for (std::size_t at = 0; bytes.size() > 0 && at < bytes.size();) {
            at += 1 + random() % 24;
            if (at < bytes.size()) cuts.push_back(at);
        }
        const bool expected = plainlyMayHoldMenu(bytes);
        (expected ? mayHold : none) += 1;
        ASSERT_EQ(scanned(bytes, cuts), expected) << round;
        ASSERT_EQ(scanned(bytes, {}), expected) << round;
    }
    EXPECT_GT(mayHold, 400);
    EXPECT_GT(none, 400);
}

}  // namespace
}  // namespace kelm
