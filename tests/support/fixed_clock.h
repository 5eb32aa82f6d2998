#pragma once

#include <ctime>

#include "platform/clock.h"

namespace kelm::test {

// A clock that stands still, in a zone of its own: file times are read as UTC, whatever the
// machine's zone.
class FixedClock final : public Clock {
public:
    explicit FixedClock(LocalTime t = {1996, 4, 1, 21, 30, 0, 1}) : m_time(t) {}
    LocalTime now() const override { return m_time; }
    LocalTime localTime(std::int64_t seconds) const override {
        const auto t = static_cast<std::time_t>(seconds);
        std::tm tm{};
        gmtime_r(&t, &tm);
        return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                tm.tm_min,         tm.tm_sec,     tm.tm_wday};
    }
    void set(LocalTime t) { m_time = t; }

private:
    LocalTime m_time;
};

}  // namespace kelm::test
