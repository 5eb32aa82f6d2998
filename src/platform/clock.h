#pragma once

#include <cstdint>

namespace kelm {

struct LocalTime {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0;  // 0 = Sunday
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime now() const = 0;
    // A file time (seconds since the epoch) in the same zone as now().
    virtual LocalTime localTime(std::int64_t seconds) const = 0;
};

class PosixClock final : public Clock {
public:
    LocalTime now() const override;
    LocalTime localTime(std::int64_t seconds) const override;
};

}  // namespace kelm
