#include "gui/byte_limit_validator.h"

#include "gui/qt_text.h"

namespace kelm {

QValidator::State ByteLimitValidator::validate(QString& input, int&) const {
    return fromQString(input).size() <= m_maxBytes ? Acceptable : Invalid;
}

}  // namespace kelm
