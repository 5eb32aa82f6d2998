#include "text/sjis.h"

#include <cstring>

namespace kelm {

namespace {

constexpr unsigned char kBackspace = 0x08;

unsigned char byteAt(std::string_view text, std::size_t i) {
    return static_cast<unsigned char>(text[i]);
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

int cleanLine(char* text) {
    std::size_t kept = 0;
    int ended = 0;
    for (std::size_t i = 0; text[i] != '\0'; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n' || c == '\r') {
            ended = 1;
            break;
        }
        if (isLeadByte(c) && isTrailByte(static_cast<unsigned char>(text[i + 1]))) {
            text[kept++] = text[i];
            text[kept++] = text[++i];
        } else if (c == kBackspace) {
            if (kept > 0)
                --kept;
            else
                text[kept++] = ' ';
        } else if (c < 0x20 || c > 0xDF) {
            text[kept++] = ' ';
        } else {
            text[kept++] = text[i];
        }
    }
    text[kept] = '\0';
    return ended;
}

int cleanLine(std::string& text) {
    int ended = cleanLine(text.data());
    text.resize(std::strlen(text.c_str()));
    return ended;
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
