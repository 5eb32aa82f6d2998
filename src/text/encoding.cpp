/*
 * Converts text between CP932, UTF-8 and UTF-16 with ICU. UTF-16 is the pivot, so going between
 * CP932 and UTF-8 takes two conversions. The converters belong to the calling thread and need no
 * lock, while the cache of converted constants is shared by the threads and guarded by a mutex. A
 * conversion that ICU reports as failed yields an empty string.
 */
#include "text/encoding.h"

#include <unicode/ucnv.h>

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace kelm {

namespace {

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// "windows-31j" is Microsoft's CP932, the code page every log and setting file is in.
Converter openCp932(bool stopOnSubstitution) {
    UErrorCode status = U_ZERO_ERROR;
    Converter conv(ucnv_open("windows-31j", &status));
    if (U_FAILURE(status)) throw std::runtime_error("ICU has no windows-31j converter");
    // ICU's default callback writes a substitute for a character without a mapping and still
    // reports success; the stop callback turns that into an error status, which the exactness
    // check relies on.
    if (stopOnSubstitution) {
        ucnv_setFromUCallBack(conv.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                              &status);
    }
    return conv;
}

// The converter carries state and is closed when its thread ends, so the pointer must not be
// handed to another thread.
UConverter* cp932() {
    thread_local Converter conv = openCp932(false);
    return conv.get();
}

std::u16string utf8ToUtf16(std::string_view utf8) {
    UErrorCode status = U_ZERO_ERROR;
    thread_local Converter conv = [] {
        UErrorCode s = U_ZERO_ERROR;
        return Converter(ucnv_open("UTF-8", &s));
    }();
    std::u16string out(utf8.size() + 1, u'\0');
    int32_t n = ucnv_toUChars(conv.get(), out.data(), static_cast<int32_t>(out.size()), utf8.data(),
                              static_cast<int32_t>(utf8.size()), &status);
    out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(n) : 0);
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    UErrorCode status = U_ZERO_ERROR;
    thread_local Converter conv = [] {
        UErrorCode s = U_ZERO_ERROR;
        return Converter(ucnv_open("UTF-8", &s));
    }();
    // A UTF-16 unit takes at most three bytes in UTF-8, as a surrogate pair takes four for its two
    // units; the extra byte is for the terminator.
    std::string out(utf16.size() * 3 + 1, '\0');
    int32_t n = ucnv_fromUChars(conv.get(), out.data(), static_cast<int32_t>(out.size()),
                                utf16.data(), static_cast<int32_t>(utf16.size()), &status);
    out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(n) : 0);
    return out;
}

}  // namespace

std::u16string toUtf16(std::string_view cp932Text) {
    UErrorCode status = U_ZERO_ERROR;
    std::u16string out(cp932Text.size() + 1, u'\0');
    int32_t n = ucnv_toUChars(cp932(), out.data(), static_cast<int32_t>(out.size()),
                              cp932Text.data(), static_cast<int32_t>(cp932Text.size()), &status);
    out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(n) : 0);
    return out;
}

std::string fromUtf16(std::u16string_view utf16) {
    UErrorCode status = U_ZERO_ERROR;
    // Two bytes a unit are enough, since no CP932 character is longer.
    std::string out(utf16.size() * 2 + 1, '\0');
    int32_t n = ucnv_fromUChars(cp932(), out.data(), static_cast<int32_t>(out.size()), utf16.data(),
                                static_cast<int32_t>(utf16.size()), &status);
    out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(n) : 0);
    return out;
}

std::string toUtf8(std::string_view cp932Text) {
    return utf16ToUtf8(toUtf16(cp932Text));
}

std::string fromUtf8(std::string_view utf8) {
    return fromUtf16(utf8ToUtf16(utf8));
}

bool hasExactCp932Form(std::u8string_view utf8) {
    std::u16string utf16 =
        utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
    // Kept apart from the converter of cp932(), whose conversions must go on substituting rather
    // than stop.
    thread_local Converter strict = openCp932(true);
    UErrorCode status = U_ZERO_ERROR;
    std::string out(utf16.size() * 2 + 1, '\0');
    ucnv_resetFromUnicode(strict.get());
    ucnv_fromUChars(strict.get(), out.data(), static_cast<int32_t>(out.size()), utf16.data(),
                    static_cast<int32_t>(utf16.size()), &status);
    return U_SUCCESS(status);
}

// Decodes the text only for the status. A text that ends in a lone lead byte such as 0x82 fails as
// truncated, and the buffer has a unit for each byte so that lack of room is not mistaken for a
// bad character.
bool isExactCp932(std::string_view cp932Text) {
    thread_local Converter strict = [] {
        Converter conv = openCp932(false);
        UErrorCode s = U_ZERO_ERROR;
        ucnv_setToUCallBack(conv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &s);
        return conv;
    }();
    UErrorCode status = U_ZERO_ERROR;
    std::u16string out(cp932Text.size() + 1, u'\0');
    ucnv_resetToUnicode(strict.get());
    ucnv_toUChars(strict.get(), out.data(), static_cast<int32_t>(out.size()), cp932Text.data(),
                  static_cast<int32_t>(cp932Text.size()), &status);
    return U_SUCCESS(status);
}

// The reference stays valid after the lock is released, because map nodes do not move and no entry
// is erased or changed. The cache therefore grows with each different text passed in.
const std::string& sjis(std::u8string_view utf8) {
    static std::mutex lock;
    static std::map<std::u8string, std::string, std::less<>> cache;
    std::lock_guard guard(lock);
    auto it = cache.find(utf8);
    if (it == cache.end()) {
        std::string_view bytes(reinterpret_cast<const char*>(utf8.data()), utf8.size());
        it = cache.emplace(std::u8string(utf8), fromUtf8(bytes)).first;
    }
    return it->second;
}

}  // namespace kelm
