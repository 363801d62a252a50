/*
 * Answers what the next upgrade of a kind costs on an aircraft that now has a given count, and how
 * far along its star should be. The prices are kept as short texts, one table per kind and one row
 * per aircraft, and are parsed into schedules on the first request, then kept. offer() looks the
 * count up in the schedule and reports it as priced, maxed or neither. The upgrade buttons ask it
 * twice: with the held stats for what they show, and with the saved record when a purchase is
 * made.
 */
#include "hangar/upgrade_schedules.hpp"

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/value.hpp"
#include "hangar/hangar_globals.hpp"

namespace sortie {
namespace {

// Each row as the upgrade tables write it: "count: price (progress)" cells
// separated by spaces, a dash where the table gives no price, and the count
// at which the kind is maxed. nullptr: the aircraft has no button of the kind.
struct Text {
    // A cell's count is what the aircraft has before the raise. "2:400(0)" means that going up
    // from 2 costs 400 and that the star shows 0 until then.
    const char* cells;
    // Lies one raise past the last cell, so that a purchase at the last listed count ends in the
    // maxed state. In the first bomb row the last cell is 5 and this is 6.
    double maxed_at;
};
using Rows = std::array<Text, kAircraftCount>;

// clang-format off
const Rows kBombs = {{
    {"2:400(0) 3:700(0.4) 4:900(0.7) 5:1100(1)",                                                    6},
    {"3:700(0) 4:900(0.3) 5:1000(0.4) 6:1100(0.5) 7:1200(0.7) 8:1500(0.8)",                           9},
    {"3:700(0) 4:900(0.3) 5:1000(0.5) 6:1200(0.8)",                                                   7},
    {"3:700(0) 4:900(0.2) 5:1000(0.4) 6:1100(0.6) 7:1200(0.8)",                                       8},
    {"3:700(0) 4:900(0.1) 5:1000(0.3) 6:1100(0.5) 7:1200(0.5) 8:1500(0.6) 9:2500(0.7) 10:3000(0.7) 11:3500(0.8)", 12},
    {"3:400(0) 4:900(0.1) 5:1000(0.3) 6:1100(0.5) 7:1200(0.6) 8:1500(0.7)",                           9},
    {"2:400(0) 3:700(0.2) 4:900(0.3) 5:1000(0.4) 6:1200(0.5)",                                        7},
    {"3:400(0) 4:500(0.1) 5:900(0.2) 6:1000(0.4) 7:2200(0.6) 8:3500(0.8)",                            9},
    {"3:400(0) 4:500(0.1) 5:900(0.2) 6:1000(0.3) 7:2200(0.5) 8:3500(0.6) 9:5000(0.7) 10:5500(0.8) 11:6000(0.9)", 12},
    {nullptr,                                                                                         0},
    {"0:- 1:1000(0.4) 2:2000(0.7)",                                                                   3},
}};

// Prices need not rise along a row: in the last one, 18 costs 3200 and 19 costs 3000. Nothing in
// the lookup relies on their order.
const Rows kRockets = {{
    {"2:100(0) 3:150(0.1) 4:350(0.4) 5:450(0.6) 6:550(0.8)",                                          7},
    {"3:150(0) 4:350(0.4) 5:550(0.6) 6:650(0.8)",                                                     7},
    {"3:150(0) 4:350(0.2) 5:450(0.4) 6:550(0.6) 7:- 8:750(0.8)",                                      9},
    {"3:150(0) 4:350(0.2) 5:550(0.4) 6:650(0.5)",                                                     7},
    {"3:150(0) 4:350(0.3) 5:550(0.6) 6:650(0.8)",                                                     7},
    {"3:150(0) 4:350(0.2) 5:550(0.4) 6:650(0.5) 7:- 8:850(0.6) 9:950(0.7)",                           10},
    {"3:150(0) 4:350(0.1) 5:450(0.2) 6:550(0.3) 7:- 8:750(0.4) 9:950(0.5) 10:1000(0.6) 11:1200(0.7) 12:1400(0.8) 13:1600(0.9)", 14},
    {"3:100(0) 4:250(0.3) 5:450(0.4) 6:550(0.5) 7:- 8:750(0.6) 9:950(0.7)",                           10},
    {"3:100(0) 4:250(0.1) 5:450(0.2) 6:550(0.3) 7:- 8:750(0.4) 9:950(0.5) 10:1000(0.6) 11:1500(0.7) 12:2000(0.8) 13:2500(0.9)", 14},
    {"3:100(0) 4:250(0.1) 5:350(0.2) 6:450(0.2) 7:550(0.3) 8:750(0.4) 9:950(0.4) 10:1000(0.5) 11:1200(0.5) 12:1500(0.6) 13:2000(0.7) 14:2100(0.7) 15:2300(0.8) 16:2600(0.9)", 17},
    {"5:450(0.2) 6:450(0.2) 7:550(0.3) 8:750(0.3) 9:950(0.4) 10:1200(0.4) 11:1500(0.4) 12:2000(0.5) 13:2100(0.5) 14:2200(0.5) 15:2500(0.6) 16:3000(0.6) 17:3100(0.6) 18:3200(0.7) 19:3000(0.7) 20:3000(0.8) 21:3000(0.8) 22:3000(0.9) 23:3000(0.9)", 24},
}};

// Rounds go in steps of 50, and a count between two cells, such as 75, matches none of them. The
// raise given to this kind must therefore keep to the same grid.
const Rows kGun = {{
    {"50:100(0)",                                                                                     100},
    {"50:100(0) 100:300(0.5) 150:400(0.8)",                                                           200},
    {"50:100(0) 100:300(0.5) 150:400(0.7)",                                                           200},
    {"50:100(0) 100:300(0.5) 150:400(0.7)",                                                           200},
    {"50:100(0) 100:300(0.5) 150:400(0.7)",                                                           200},
    {"50:100(0) 100:300(0.5) 150:400(0.8)",                                                           200},
    {"50:100(0) 100:300(0.2) 150:400(0.3) 200:500(0.4) 250:600(0.5) 300:700(0.6) 350:800(0.7)",        400},
    {"50:100(0) 100:300(0.3) 150:400(0.4) 200:400(0.5) 250:600(0.7)",                                 300},
    {"50:100(0) 100:300(0.2) 150:400(0.3) 200:500(0.4) 250:600(0.5) 300:700(0.6) 350:800(0.7)",        400},
    {"100:100(0.1) 150:300(0.2) 200:- 250:- 300:600(0.3) 350:1000(0.4) 400:1500(0.6) 450:2000(0.8)",   500},
    {"100:100(0.1) 150:300(0.2) 200:- 250:- 300:400(0.3) 350:500(0.4) 400:1000(0.5) 450:1200(0.6) 500:1600(0.7) 550:2000(0.8) 600:2500(0.9) 650:3000(0.9)", 700},
}};

// Progress alone does not tell whether a kind is maxed. The first row already shows 1 at count 1
// while a raise for 800 is still on sale, and the last row shows 0 right up to its maximum of 2.
const Rows kCluster = {{
    {"0:400(0) 1:800(1)",                                                                             2},
    {"1:600(0) 2:1000(0.3) 3:2000(0.6) 4:3000(0.8)",                                                  5},
    {"1:800(0) 2:1000(0.5) 3:2000(0.8)",                                                              4},
    {"2:1000(0.5) 3:2000(0.8)",                                                                       4},
    {"2:1000(0.3) 3:2000(0.5) 4:3000(0.7)",                                                           5},
    {"3:2000(0.7)",                                                                                   4},
    {"2:1000(0.5) 3:2000(0.8)",                                                                       4},
    {"3:2000(0.4) 4:3000(0.5) 5:4000(0.6) 6:5000(0.8)",                                               7},
    {"5:4000(0.4) 6:5000(0.5) 7:6000(0.6) 8:7000(0.7)",                                               9},
    {nullptr,                                                                                         0},
    {"0:1500(0) 1:3000(0)",                                                                           2},
}};

// Rows start at different counts, and a count below a row's first cell gets no price. An aircraft
// whose row starts at 4 has no offer at 3.
const Rows kGuided = {{
    {"0:1000(0)",                                                                                     1},
    {"0:1000(0) 1:2000(0.5)",                                                                         2},
    {"1:1000(0) 2:2000(0.5)",                                                                         3},
    {"1:1000(0) 2:2000(0.4) 3:3000(0.7)",                                                             4},
    {"2:2000(0.4) 3:3000(0.3) 4:4000(0.7)",                                                           5},
    {"2:2000(0.3) 3:3000(0.4) 4:4000(0.5) 5:5000(0.6) 6:6000(0.7)",                                   7},
    {"2:2000(0.2) 3:3000(0.5) 4:4000(0.7)",                                                           5},
    {"2:2000(0.2) 3:3000(0.4) 4:4000(0.6) 5:7000(0.7) 6:9000(0.8)",                                   7},
    {"4:4000(0.4) 5:7000(0.5) 6:9000(0.6) 7:10000(0.7) 8:11000(0.8) 9:12000(0.9)",                    10},
    {"4:900(0.2) 5:1000(0.4) 6:2000(0.6) 7:3000(0.7)",                                                8},
    {"5:1000(0.4) 6:2000(0.6) 7:3000(0.7) 8:4000(0.8) 9:5000(0.8)",                                   10},
}};

// Health goes in steps of 20. In the first row, 80 sells the last raise for 2000 at progress 0.5,
// and at 100 the kind is maxed.
const Rows kHealth = {{
    {"40:500(0) 60:1000(0.3) 80:2000(0.5)",                                                           100},
    {"40:500(0) 60:1000(0.3) 80:2000(0.5) 100:3000(0.6)",                                             120},
    {"60:1000(0.2) 80:2000(0.4) 100:4000(0.7)",                                                       120},
    {"60:1000(0.1) 80:2000(0.2) 100:4000(0.5) 120:5000(0.7)",                                         140},
    {"60:1000(0.1) 80:2000(0.2) 100:4000(0.5) 120:5000(0.7)",                                         140},
    {"80:2000(0.2) 100:4000(0.4) 120:5000(0.5) 140:6000(0.6)",                                        160},
    {"60:1000(0.2) 80:2000(0.4) 100:3000(0.5) 120:4000(0.6) 140:5000(0.7)",                           160},
    {"80:2000(0.2) 100:4000(0.4) 120:5000(0.5) 140:6000(0.6)",                                        160},
    {"100:3000(0.3) 120:5000(0.5) 140:6000(0.7)",                                                     160},
    {"100:3000(0.6) 120:5000(0.7)",                                                                   140},
    {"100:3000(0.6) 120:5000(0.7) 140:6000(0.8)",                                                     160},
}};
// clang-format on

const Rows& rows_of(Upgrade k) {
    // The tables are returned by reference, so picking one copies nothing.
    switch (k) {
        case Upgrade::Bombs: return kBombs;
        case Upgrade::Rockets: return kRockets;
        case Upgrade::Gun: return kGun;
        case Upgrade::Cluster: return kCluster;
        case Upgrade::Guided: return kGuided;
        case Upgrade::Health: return kHealth;
    }
    // Reached only for a value that none of the cases names; it gives the function a valid
    // reference to return.
    return kBombs;
}

// A dash cell shows the progress reached at the count before it, and takes
// its price from the count after it.
Schedule parse(const Text& t) {
    Schedule s;
    s.maxed_at = t.maxed_at;
    // A null row is marked and left without cells. The mark is needed because its maxed-at count
    // of 0 says nothing by itself.
    if (!t.cells) {
        s.none = true;
        return s;
    }
    const char* p = t.cells;
    double last_progress = 0;
    while (*p) {
        while (*p == ' ') ++p;
        // Spaces after the last cell end the loop here instead of being read as one more cell.
        if (!*p) break;
        char* end = nullptr;
        // strtod stops at the first character that is not part of the number, which is how each
        // separator is found. The cell starts with no price and the previous cell's progress, so a
        // dash needs no further filling in at this point.
        ScheduleCell c{std::strtod(p, &end), std::nullopt, last_progress};
        p = end + 1;  // past ':'
        if (*p == '-') {
            ++p;
        } else {
            // For "3:700(0.4)" this reads 700 and stops at the bracket, then reads 0.4. The texts
            // are taken to be well formed, with no spaces inside a cell. strtod also follows the
            // current locale, so the decimal point must be a dot when the schedules are first
            // built.
            c.price = std::strtod(p, &end);
            p = end + 1;  // past '('
            c.progress = std::strtod(p, &end);
            p = end + 1;  // past ')'
        }
        last_progress = c.progress;
        s.cells.push_back(c);
    }
    // A dash is a count the tables skip over, not the end of the row: it is
    // sold at the price of the next count that has one (the next raise a
    // player pays for), so every row runs on to its maxed-at count. A dash
    // with no priced count after it stays unsold.
    std::optional<double> next_price;
    // Going backwards keeps the nearest later price at hand, even across several dashes. In
    // "150:300(0.2) 200:- 250:- 300:600(0.3)" both 250 and 200 get the price 600, while their
    // progress stays at 0.2 from the forward pass.
    for (auto it = s.cells.rbegin(); it != s.cells.rend(); ++it) {
        if (it->price) next_price = it->price;
        else it->price = next_price;
    }
    return s;
}

}  // namespace

// Indexed by the enum's value, so the rows of kUpgrades must stand in the order of the
// enumerators.
const UpgradeRow& upgrade_row(Upgrade k) { return kUpgrades[static_cast<int>(k)]; }

// The reference points into a table that lives until the program ends, so callers may keep it.
const Schedule& schedule(Upgrade k, int aircraft) {
    // Built once, on the first call, for all kinds and aircraft together; later calls just index
    // it.
    static const std::array<std::array<Schedule, kAircraftCount>, kUpgradeKinds> all = [] {
        std::array<std::array<Schedule, kAircraftCount>, kUpgradeKinds> out;
        // Casting the loop number to Upgrade needs the enumerators to run from 0 without gaps.
        for (int kind = 0; kind < kUpgradeKinds; ++kind)
            for (int a = 0; a < kAircraftCount; ++a) out[kind][a] = parse(rows_of(static_cast<Upgrade>(kind))[a]);
        return out;
    }();
    // at() throws std::out_of_range for an aircraft index outside the table, instead of reading
    // past it.
    return all.at(static_cast<int>(k)).at(aircraft);
}

// The order of the checks matters: a missing kind first, then the maximum, then the cells.
// Whatever matches none of them comes back as a default Offer, and the upgrade button's purchase
// goes ahead only when the state is Priced.
Offer offer(Upgrade k, int aircraft, double count) {
    const Schedule& s = schedule(k, aircraft);
    Offer o;
    // Must come before the maxed test: a missing kind has a maxed-at count of 0, so any count from
    // 0 up would otherwise be reported as maxed with full progress.
    if (s.none) return o;
    // Counts beyond the maximum are maxed too, so a record that holds more than the table foresees
    // is still sold nothing.
    if (approx_ge(count, s.maxed_at)) {
        o.state = Offer::State::Maxed;
        o.progress = 1;
        return o;
    }
    for (const auto& c : s.cells) {
        // Counts are doubles, so they are compared with a tolerance, not with ==.
        if (!approx_eq(c.count, count)) continue;
        o.progress = c.progress;
        // A dash with no price after it keeps its progress but is not offered for sale.
        if (c.price) {
            o.state = Offer::State::Priced;
            o.price = *c.price;
        }
        return o;
    }
    // The count is below the maximum but not listed, such as 1 in the first bomb row, which starts
    // at 2.
    return o;
}

}  // namespace sortie
