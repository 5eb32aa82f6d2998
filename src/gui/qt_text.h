#pragma once
// CP932 bytes of the core to QString and back, at the moment text meets a widget.

#include <QString>
#include <string>
#include <string_view>

namespace kelm {

QString toQString(std::string_view cp932);
std::string fromQString(const QString& text);
// A text the program holds as UTF-8 (labels of its forms and tables).
QString fromUtf8Text(std::u8string_view utf8);

}  // namespace kelm
