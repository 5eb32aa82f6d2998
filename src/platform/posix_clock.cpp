/*
 * Reads the system clock and breaks seconds since the epoch into local calendar fields.
 */
#include <ctime>

#include "platform/clock.h"

namespace kelm {

LocalTime PosixClock::now() const {
    return localTime(std::time(nullptr));
}

LocalTime PosixClock::localTime(std::int64_t seconds) const {
    const auto t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0: 124 and 2 stand for March 2024.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
            tm.tm_min,         tm.tm_sec,     tm.tm_wday};
}

}  // namespace kelm
