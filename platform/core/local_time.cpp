/*
 * Reads the system clock once and splits that moment into local calendar fields and
 * ten-thousandths of a second, so that both describe the same instant.
 */
#include "platform/core/local_time.h"

#include <chrono>
#include <ctime>

namespace platform {

LocalDateTime systemLocalClock() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // to_time_t may round; the fraction is taken from the whole seconds it gave.
    const auto fraction = duration_cast<microseconds>(now - system_clock::from_time_t(seconds));
    // 123456 microseconds give 1234; a negative fraction, left when the seconds were rounded up,
    // gives 0.
    const long long tenThousandths = fraction.count() < 0 ? 0 : fraction.count() / 100;
    return {local.tm_year + 1900,
            local.tm_mon + 1,
            local.tm_mday,
            local.tm_hour,
            local.tm_min,
            local.tm_sec,
            static_cast<int>(tenThousandths > 9999 ? 9999 : tenThousandths)};
}

}  // namespace platform
