/*
 * Hands out writers that pass bytes on to the real file until a byte budget runs out, so that a
 * failed write leaves a partly written file behind.
 */
#include "support/failing_file_system.h"

namespace kelm::test {

namespace {

class FailingWriter final : public FileWriter {
public:
    FailingWriter(std::unique_ptr<FileWriter> real, std::size_t budget)
        : m_real(std::move(real)), m_budget(budget) {}

    bool write(std::string_view bytes) override {
        // With a budget of 10, two writes of 6 bytes put 10 in the file: the second passes on its
        // first 4 bytes and returns false, and the budget stays at 0 from then on.
        if (bytes.size() > m_budget) {
            m_real->write(bytes.substr(0, m_budget));
            m_budget = 0;
            return false;
        }
        m_budget -= bytes.size();
        return m_real->write(bytes);
    }
    bool flushAndSync() override { return m_real->flushAndSync(); }
    bool close() override { return m_real->close(); }

private:
    std::unique_ptr<FileWriter> m_real;
    std::size_t m_budget;
};

}  // namespace

std::unique_ptr<FileWriter> FailingFileSystem::openWriter(std::string_view path, WriteMode mode) {
    std::unique_ptr<FileWriter> real = ForwardingFileSystem::openWriter(path, mode);
    if (!real || (!m_onlyPath.empty() && path != m_onlyPath)) return real;
    return std::make_unique<FailingWriter>(std::move(real), m_failAfter);
}

}  // namespace kelm::test
