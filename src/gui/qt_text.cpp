/*
 * Converts between the core's CP932 strings and QString by way of UTF-16, and takes UTF-8 text in
 * directly.
 */
#include "gui/qt_text.h"

#include "text/encoding.h"

namespace kelm {

QString toQString(std::string_view cp932) {
    const std::u16string utf16 = toUtf16(cp932);
    // QChar and char16_t are both one 16-bit unit, so the size passed counts units, not
    // characters.
    return QString(reinterpret_cast<const QChar*>(utf16.data()),
                   static_cast<qsizetype>(utf16.size()));
}

std::string fromQString(const QString& text) {
    return fromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                         static_cast<std::size_t>(text.size())));
}

QString fromUtf8Text(std::u8string_view utf8) {
    return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()),
                             static_cast<qsizetype>(utf8.size()));
}

}  // namespace kelm
