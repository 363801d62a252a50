// The tables combat starts and the libraries above complete: the rows come
// out in one order whichever library registers first, and a type's collision
// partners follow its table.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "combat/open_table.hpp"
#include "engine/object_type.hpp"

namespace sortie {
namespace {

struct Row {
    std::string_view kind;
    int hit;
};

std::vector<std::string> kinds(std::span<const Row> rows) {
    std::vector<std::string> out;
    for (const Row& r : rows) out.emplace_back(r.kind);
    return out;
}

constexpr Row kOwn[] = {{"ground", 1}, {"rock", 2}};
constexpr Row kTargets[] = {{"tank", 3}, {"tower", 4}};  // before the rock
constexpr Row kBuilding[] = {{"hall", 5}};               // before the tower
constexpr Row kLate[] = {{"ship", 6}};                   // at the end

TEST(OpenTable, RowsComeOutInOneOrderWhicheverRegistersFirst) {
    const std::vector<std::string> want = {"ground", "tank", "hall", "tower", "rock", "ship"};
    // The owner first, then the layers in order; then the other way round,
    // the building's anchor arriving after it.
    OpenTable<Row> a;
    a.set_own(kOwn);
    a.add(kTargets, "rock");
    a.add(kBuilding, "tower");
    a.add(kLate);
    EXPECT_EQ(kinds(a.rows()), want);

    OpenTable<Row> b;
    b.add(kLate);
    b.add(kBuilding, "tower");
    b.add(kTargets, "rock");
    b.set_own(kOwn);
    EXPECT_EQ(kinds(b.rows()), want);
    EXPECT_EQ(b.rows()[2].hit, 5);

    // Registering again adds nothing.
    a.add(kTargets, "rock");
    a.set_own(kOwn);
    EXPECT_EQ(kinds(a.rows()), want);
}

TEST(OpenTable, AGroupWhoseAnchorNeverComesGoesAtTheEnd) {
    OpenTable<std::string_view> t;
    static constexpr std::string_view kOwnNames[] = {"a", "b"};
    static constexpr std::string_view kAdded[] = {"x"};
    t.set_own(kOwnNames);
    t.add(kAdded, "missing");
    ASSERT_EQ(t.rows().size(), 3u);
    EXPECT_EQ(t.rows()[2], "x");
}

TEST(OpenContacts, CollisionPartnersFollowTheTableEitherWay) {
    auto& r = TypeRegistry::get();
    for (auto name : {"open_ground", "open_rock", "open_tank", "open_tower"}) r.add_plain(name);
    static constexpr Row kShellOwn[] = {{"open_ground", 1}, {"open_rock", 2}};
    static constexpr Row kShellTargets[] = {{"open_tank", 3}, {"open_tower", 4}};
    const std::vector<std::string> want = {"open_ground", "open_tank", "open_tower", "open_rock"};
    const auto partners = [&](std::string_view type) { return r.type(r.find(type))->collision_names; };

    OpenContacts<Row> book;
    // The ordnance registers before its targets' rows arrive...
    book.own(r.add_plain("open_shell_early"), kShellOwn);
    book.add("open_shell_early", kShellTargets, "open_rock");
    EXPECT_EQ(partners("open_shell_early"), want);
    EXPECT_EQ(kinds(book.of("open_shell_early")), want);
    // ... or after.
    book.add("open_shell_late", kShellTargets, "open_rock");
    book.own(r.add_plain("open_shell_late"), kShellOwn);
    EXPECT_EQ(partners("open_shell_late"), want);
    EXPECT_TRUE(book.of("open_unknown").empty());
}

}  // namespace
}  // namespace sortie
