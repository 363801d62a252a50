/*
 * Turns a count of seconds since 1970 into calendar fields, and reads the system's time and its
 * offset from UTC. The conversion applies no time zone itself, so a caller wanting local fields
 * adds the offset first.
 */
#include "engine/clock.hpp"

#include <chrono>
#include <ctime>

namespace sortie {

LocalDate date_from_timestamp(std::int64_t seconds) {
    // Days and seconds of the day, flooring for dates before the epoch.
    std::int64_t days = seconds / 86400;
    std::int64_t rem = seconds % 86400;
    // Division truncates towards zero, so -1 gives day 0 and remainder -1; this makes it day -1 at
    // 23:59:59.
    if (rem < 0) {
        rem += 86400;
        --days;
    }
    LocalDate d;
    d.hour = static_cast<int>(rem / 3600);
    d.minute = static_cast<int>(rem % 3600 / 60);
    d.second = static_cast<int>(rem % 60);
    // Day 0 was a Thursday, hence the 4 with Sunday as 0. The extra 7 keeps negative days in
    // range.
    d.weekday = static_cast<int>(((days % 7) + 7 + 4) % 7);

    // Civil date from a day count (Howard Hinnant's days_from_civil inverse).
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Years here start in March, which puts the leap day last; January and February therefore
    // belong to the next calendar year.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yoe + era * 400 + (month <= 2);
    d.year = static_cast<int>(year);
    d.month = static_cast<int>(month);
    d.day = static_cast<int>(day);

    static const int before[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    d.day_of_year = before[d.month - 1] + d.day + (leap && d.month > 2 ? 1 : 0);
    return d;
}

std::int64_t SystemClock::unix_time() const {
    using namespace std::chrono;
    // Halves round upwards: 1500 ms gives 2, -1500 ms gives -1.
    const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // Nearest whole second, also before the epoch.
    return ms >= 0 ? (ms + 500) / 1000 : -((-ms + 499) / 1000);
}

std::int64_t SystemClock::utc_offset() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return 0;
    return local.tm_gmtoff;
}

}  // namespace sortie
