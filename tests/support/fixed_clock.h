#pragma once

#include "platform/clock.h"

namespace kelm::test {

class FixedClock final : public Clock {
public:
    explicit FixedClock(LocalTime t = {1996, 4, 1, 21, 30, 0, 1}) : m_time(t) {}
    LocalTime now() const override { return m_time; }
    void set(LocalTime t) { m_time = t; }

private:
    LocalTime m_time;
};

}  // namespace kelm::test
