#pragma once
// Keeps a text field within a number of CP932 bytes, the measure the program stores names in.

#include <QValidator>
#include <cstddef>

namespace kelm {

class ByteLimitValidator final : public QValidator {
public:
    ByteLimitValidator(std::size_t maxBytes, QObject* parent)
        : QValidator(parent), m_maxBytes(maxBytes) {}
    State validate(QString& input, int& position) const override;

private:
    std::size_t m_maxBytes;
};

}  // namespace kelm
