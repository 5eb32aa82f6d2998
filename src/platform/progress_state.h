#pragma once
// The state behind the progress dialog, shared by every UserInterface implementation so
// that the caption limit, the cancel flag and the percentage rule are the same everywhere.

#include <cstdint>
#include <string>
#include <string_view>

namespace kelm {

inline constexpr std::size_t kProgressCaptionBytes = 103;

// done × 100 / total in 32 bits with done clamped to total; 100 when done is 0.
int progressPercent(std::int32_t done, std::int32_t total);
// The percentage text "%3d%%".
std::string progressText(int percent);

class ProgressState {
public:
    void open(std::string_view caption);
    // Returns the percentage to show; a total of 0 also closes.
    int advance(std::int32_t done, std::int32_t total);
    void cancel() { m_cancelled = 1; }

    bool isOpen() const { return m_open; }
    int cancelFlag() const { return m_cancelled; }
    const std::string& caption() const { return m_caption; }
    int percent() const { return m_percent; }

private:
    bool m_open = false;
    int m_cancelled = 0;
    int m_percent = 0;
    std::string m_caption;
};

}  // namespace kelm
