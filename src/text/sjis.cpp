#include "text/sjis.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace kelm {

namespace {

constexpr unsigned char kBackspace = 0x08;

unsigned char byteAt(std::string_view text, std::size_t i) {
    return static_cast<unsigned char>(text[i]);
}

// Texts are scanned a word at a time: byte k of a word is text[k], counted from the low end
// whatever the machine's byte order. Each mask below sets bit 7 of exactly the bytes of the
// word that it looks for.
constexpr std::size_t kWordBytes = 8;
constexpr std::uint64_t kHighBits = 0x8080808080808080;
constexpr std::uint64_t kBlanks = 0x2020202020202020;  // which no mask looks for

// Bytes whose top three bits are clear: control bytes.
std::uint64_t controlBytes(std::uint64_t word) {
    return ~(word | word << 1 | word << 2) & kHighBits;
}

// Bytes whose top three bits are alike: control bytes and those above 0xDF, which cleaning
// may change.
std::uint64_t uncleanBytes(std::uint64_t word) {
    return ~((word ^ word << 1) | (word ^ word << 2)) & kHighBits;
}

// The word of text[from, from + 8), padded with blanks past length. A little-endian machine
// loads it whole, the last one ending at the text's end.
std::uint64_t wordAt(const char* text, std::size_t from, std::size_t length) {
    std::size_t n = std::min(kWordBytes, length - from);
    if constexpr (std::endian::native == std::endian::little) {
        if (length >= kWordBytes) {
            std::uint64_t word = 0;
            std::size_t start = std::min(from, length - kWordBytes);
            std::memcpy(&word, text + start, kWordBytes);
            return n == kWordBytes ? word : word >> (8 * (from - start)) | kBlanks << (8 * n);
        }
    }
    std::uint64_t word = n == kWordBytes ? 0 : kBlanks << (8 * n);
    for (std::size_t k = 0; k < n; ++k)
        word |= std::uint64_t{static_cast<unsigned char>(text[from + k])} << (8 * k);
    return word;
}

std::size_t firstMarked(std::uint64_t mask) {
    return static_cast<std::size_t>(std::countr_zero(mask)) / 8;
}

// The first byte from `from` on that marks finds, or length.
template <std::uint64_t (*marks)(std::uint64_t)>
std::size_t firstOf(const char* text, std::size_t from, std::size_t length) {
    for (std::size_t i = from; i < length; i += kWordBytes)
        if (std::uint64_t mask = marks(wordAt(text, i, length))) return i + firstMarked(mask);
    return length;
}

// Whether text[i] is the trail byte of a character, counting from `from`, where one starts:
// lead bytes are trail bytes too, so a run of them pairs up.
bool endsPair(const char* text, std::size_t from, std::size_t i) {
    std::size_t leads = 0;
    while (i - leads > from && isLeadByte(static_cast<unsigned char>(text[i - leads - 1]))) ++leads;
    return leads % 2 == 1;
}

// Of the bytes that cleaning may change, those that surely stay: one from 0xE0 to 0xF7 that a
// byte from 0x40 to 0x77 or from 0x80 to 0xF7 follows is a lead byte with its trail byte or the
// trail byte of a character, either way kept. `next` holds the bytes that follow word's.
std::uint64_t surelyKept(std::uint64_t word, std::uint64_t next) {
    std::uint64_t trail = (next | next << 1) & ~(next << 1 & next << 2 & next << 3 & next << 4);
    return word & ~(word << 3 & word << 4) & trail & kHighBits;
}

// The start of text that cleaning leaves as it is, up to a character boundary. Only the bytes
// it may change, and not surely kept, are looked at one by one. A lead byte above 0xDF that a
// trail byte follows stays, whether it starts a character or ends one; without one it stays
// only as the end of a character.
std::size_t untouchedLength(const char* text, std::size_t length) {
    std::size_t boundary = 0;
    for (std::size_t at = 0; at < length; at += kWordBytes) {
        std::uint64_t word = wordAt(text, at, length);
        std::uint64_t after = at + kWordBytes < length
                                  ? static_cast<unsigned char>(text[at + kWordBytes])
                                  : kBlanks & 0xFF;
        std::uint64_t next = word >> 8 | after << 56;
        for (std::uint64_t mask = uncleanBytes(word) & ~surelyKept(word, next); mask != 0;
             mask &= mask - 1) {
            std::size_t i = at + firstMarked(mask);
            auto c = static_cast<unsigned char>(text[i]);
            if (!isLeadByte(c)) return i;
            if (i + 1 < length && isTrailByte(static_cast<unsigned char>(text[i + 1]))) continue;
            if (!endsPair(text, boundary, i)) return i;
            boundary = i + 1;
        }
    }
    return length;
}

}  // namespace

bool isDoubleByteAt(std::string_view text, std::size_t i) {
    return i + 1 < text.size() && isLeadByte(byteAt(text, i)) && isTrailByte(byteAt(text, i + 1));
}

std::string_view cutToBytes(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t i = 0;
    while (i < maxBytes) {
        std::size_t width = isDoubleByteAt(text, i) ? 2 : 1;
        if (i + width > maxBytes) break;
        i += width;
    }
    return text.substr(0, i);
}

void copyBounded(char* field, std::size_t fieldSize, std::string_view text) {
    if (fieldSize == 0) return;
    std::string_view kept = cutToBytes(text, fieldSize - 1);
    if (!kept.empty()) std::memcpy(field, kept.data(), kept.size());
    field[kept.size()] = '\0';
}

std::size_t findChar(std::string_view text, char c, std::size_t from) {
    for (std::size_t i = from; i < text.size();) {
        if (isDoubleByteAt(text, i)) {
            i += 2;
            continue;
        }
        if (text[i] == c) return i;
        ++i;
    }
    return std::string_view::npos;
}

std::size_t controlFreeLength(std::string_view text) {
    return firstOf<controlBytes>(text.data(), 0, text.size());
}

// Word by word, so that the bytes are read once.
std::size_t copyControlFree(std::string_view text, char* to) {
    std::size_t i = 0;
    for (; i + kWordBytes <= text.size(); i += kWordBytes) {
        std::uint64_t word = wordAt(text.data(), i, text.size());
        if (std::uint64_t mask = controlBytes(word)) {
            std::size_t n = firstMarked(mask);
            for (std::size_t k = 0; k < n; ++k) to[i + k] = text[i + k];
            return i + n;
        }
        std::memcpy(to + i, text.data() + i, kWordBytes);
    }
    for (; i < text.size() && byteAt(text, i) >= 0x20; ++i) to[i] = text[i];
    return i;
}

std::string upperCased(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size();) {
        unsigned char c = byteAt(out, i);
        if (isDoubleByteAt(out, i)) {
            unsigned char t = byteAt(out, i + 1);
            if (c == 0x82 && t >= 0x81 && t <= 0x9A) out[i + 1] = static_cast<char>(t - 0x21);
            i += 2;
            continue;
        }
        if (c >= 'a' && c <= 'z') out[i] = static_cast<char>(c - 'a' + 'A');
        ++i;
    }
    return out;
}

// Reads from `from` and writes to `to`, which may be the same: no byte is written before it
// has been read.
CleanedLine cleanLineCopy(std::string_view text, char* to) {
    const char* from = text.data();
    const std::size_t length = text.size();
    std::size_t kept = untouchedLength(from, length);
    if (to != from && kept > 0) std::memcpy(to, from, kept);
    int ended = 0;
    for (std::size_t i = kept; i < length && from[i] != '\0'; ++i) {
        auto c = static_cast<unsigned char>(from[i]);
        if (c == '\n' || c == '\r') {
            ended = 1;
            break;
        }
        if (isLeadByte(c) && i + 1 < length &&
            isTrailByte(static_cast<unsigned char>(from[i + 1]))) {
            to[kept++] = from[i];
            to[kept++] = from[++i];
        } else if (c == kBackspace) {
            if (kept > 0)
                --kept;
            else
                to[kept++] = ' ';
        } else if (c < 0x20 || c > 0xDF) {
            to[kept++] = ' ';
        } else {
            to[kept++] = from[i];
        }
    }
    to[kept] = '\0';
    return {kept, ended};
}

CleanedLine cleanLine(char* text, std::size_t length) {
    return cleanLineCopy(std::string_view(text, length), text);
}

int cleanLine(char* text) {
    return cleanLine(text, std::strlen(text)).ended;
}

int cleanLine(std::string& text) {
    CleanedLine cleaned = cleanLine(text.data(), text.size());
    text.resize(cleaned.length);
    return cleaned.ended;
}

std::string formatMessage(std::string_view pattern, std::string_view arg) {
    std::string out;
    for (std::size_t i = findChar(pattern, '%'); i != std::string_view::npos;
         i = findChar(pattern, '%', i + 1)) {
        if (i + 1 < pattern.size() && pattern[i + 1] == 's') {
            out.append(pattern.substr(0, i)).append(arg).append(pattern.substr(i + 2));
            return out;
        }
    }
    return std::string(pattern);
}

}  // namespace kelm
