// Wall-clock time: the Unix time and the device's offset from UTC. Game
// time is counted in frames elsewhere; this is only for time stamps and
// dates.
#pragma once

#include <cstdint>

namespace sortie {

struct LocalDate {
    int year = 1970;
    int month = 1;         // 1..12
    int day = 1;           // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 4;       // 0 = Sunday (1 January 1970 was a Thursday)
    int day_of_year = 1;   // 1..366
};

// The calendar date of a count of seconds from the epoch, read as UTC.
LocalDate date_from_timestamp(std::int64_t seconds);

class Clock {
public:
    virtual ~Clock() = default;
    // Whole seconds since the Unix epoch, rounded to the nearest second.
    virtual std::int64_t unix_time() const = 0;
    // Seconds east of UTC at this moment (3600 for UTC+1).
    virtual std::int64_t utc_offset() const = 0;

    // The local date and time read as if it were UTC: unix time + offset.
    // This is what the game server's "TimeStamp" holds.
    std::int64_t local_timestamp() const { return unix_time() + utc_offset(); }
    LocalDate local_date() const { return date_from_timestamp(local_timestamp()); }
};

class SystemClock : public Clock {
public:
    std::int64_t unix_time() const override;
    std::int64_t utc_offset() const override;
};

// A clock for tests and scripted runs: it shows what it is told.
class FixedClock : public Clock {
public:
    explicit FixedClock(std::int64_t unix_time = 0, std::int64_t utc_offset = 0)
        : unix_(unix_time), offset_(utc_offset) {}
    std::int64_t unix_time() const override { return unix_; }
    std::int64_t utc_offset() const override { return offset_; }
    void set_unix_time(std::int64_t t) { unix_ = t; }
    void set_utc_offset(std::int64_t o) { offset_ = o; }
    void advance(std::int64_t seconds) { unix_ += seconds; }

private:
    std::int64_t unix_;
    std::int64_t offset_;
};

}  // namespace sortie
