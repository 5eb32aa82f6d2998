#pragma once
// CP932 bytes of the core to QString and back, at the moment text meets a widget.

#include <QString>
#include <string>
#include <string_view>

namespace kelm {

QString toQString(std::string_view cp932);
std::string fromQString(const QString& text);

}  // namespace kelm
