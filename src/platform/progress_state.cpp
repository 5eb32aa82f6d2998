/*
 * Keeps the progress dialog's state and works out its percentage: open() starts a run afresh, and
 * advance() updates it until a total of 0 closes it.
 */
#include "platform/progress_state.h"

#include <cstdio>

#include "text/sjis.h"

namespace kelm {

int progressPercent(std::int32_t done, std::int32_t total) {
    // Tested before the division, so a total of 0 never divides.
    if (done == 0 || total == 0) return 100;
    // With the clamp, 150 of 100 gives 100, not 150.
    if (done > total) done = total;
    // In 64 bits: a byte count near 2^31 times 100 would wrap in 32.
    return static_cast<int>(static_cast<std::int64_t>(done) * 100 / total);
}

std::string progressText(int percent) {
    char text[16];
    std::snprintf(text, sizeof text, "%3d%%", percent);
    return text;
}

void ProgressState::open(std::string_view caption) {
    m_open = true;
    m_cancelled = 0;
    m_percent = 0;
    m_caption = std::string(cutToBytes(caption, kProgressCaptionBytes));
}

int ProgressState::advance(std::int32_t done, std::int32_t total) {
    m_percent = progressPercent(done, total);
    if (total == 0) m_open = false;
    return m_percent;
}

}  // namespace kelm
