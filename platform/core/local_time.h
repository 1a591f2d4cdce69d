#pragma once
// The local date and time, read through a replaceable clock so that code
// which names things after the moment (dated folders) can be tested.
//
//   platform::LocalClock clock = platform::systemLocalClock;   // or a fixed moment in a test
//   const platform::LocalDateTime now = clock();

#include <functional>

namespace platform {

struct LocalDateTime {
    int year = 1970;
    int month = 1;           // 1..12
    int day = 1;             // 1..31
    int hour = 0;            // 0..23
    int minute = 0;          // 0..59
    int second = 0;          // 0..60 (a leap second)
    int tenThousandths = 0;  // 0..9999 of the second
    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

using LocalClock = std::function<LocalDateTime()>;

// The system clock in the local time zone.
[[nodiscard]] LocalDateTime systemLocalClock();

}  // namespace platform
