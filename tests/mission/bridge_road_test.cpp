// A column's road over gorges and their bridges, in the first level the room
// generator writes with one: the column drives across the whole bridges; a bomb
// that breaks one turns the column back at its gap, and a soldier who walks
// up to the gap stops on its edge, while one on a whole bridge walks over.
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>

#include "battlefield/blast_targets.hpp"
#include "battlefield/vehicles.hpp"
#include "mission_fixture.hpp"

namespace sortie::test {
namespace {

// The first generated level of the order whose column road crosses two
// gorges or more on their bridges, as the room files stand.
std::string first_bridge_road_level() {
    const auto dir = find_data_root(nullptr) / "rooms";
    std::ifstream order_in(dir / "order.json");
    const auto order = nlohmann::json::parse(order_in, nullptr, false);
    if (!order.is_array()) return {};
    for (const auto& n : order) {
        if (!n.is_string() || n.get<std::string>().rfind("level", 0) != 0 || n.get<std::string>() == "level4_room")
            continue;
        std::ifstream in(dir / (n.get<std::string>() + ".json"));
        const auto room = nlohmann::json::parse(in, nullptr, false);
        if (!room.is_object() || !room.contains("instances")) continue;
        int gorges = 0, bridges = 0;
        for (const auto& i : room["instances"]) {
            bridges += i.value("type", "") == "dakal31";
            gorges += i.contains("fields") && i["fields"].value("sprite", "") == "t2_gorge_sp";
        }
        if (gorges >= 2 && bridges >= 2) return n.get<std::string>();
    }
    return {};
}

class BridgeRoad : public MissionFixture {
protected:
    void open() {
        const std::string level = first_bridge_road_level();
        ASSERT_FALSE(level.empty()) << "no level's column road crosses a gorge";
        new_game(7);
        start(level);
        ASSERT_EQ(g().room_name(), level);
        run(30);
    }
    // The bridges of the column's road (over a gorge, on its deck line),
    // west to east.
    std::vector<std::int64_t> road_bridges() {
        std::vector<Instance*> bs;
        for (Instance* b : g().all(Kind::find("dakal31"))) bs.push_back(b);
        std::sort(bs.begin(), bs.end(), [](Instance* a, Instance* b) { return a->x < b->x; });
        std::vector<std::int64_t> ids;
        for (Instance* b : bs) ids.push_back(b->id());
        return ids;
    }
    // The column: the driving vehicles within a road's reach of the bridges.
    std::vector<std::int64_t> column(double west, double east) {
        std::vector<std::int64_t> ids;
        for (Instance* v : g().all(Kind::find("abrams_obj1")))
            if (v->x > west - 1500 && v->x < east + 1500) ids.push_back(v->id());
        return ids;
    }
    // Two bombs on a bridge, as a run over it drops them.
    void bomb(std::int64_t bridge) {
        for (int k = 0; k < 2; ++k) {
            const Instance* b = g().find_id(bridge);
            g().create(b->x, b->bbox().top + 4, Kind::find("bomb"));
            run(1);
        }
        run(3);
    }
};

TEST_F(BridgeRoad, TheColumnCrossesTheWholeBridgesAndTurnsBackAtABrokenOne) {
    open();
    if (HasFatalFailure()) return;
    const auto bridges = road_bridges();
    ASSERT_GE(bridges.size(), 2u);
    const double west = g().find_id(bridges.front())->x, east = g().find_id(bridges.back())->x;
    const auto vehicles = column(west, east);
    ASSERT_GE(vehicles.size(), 2u);
    // Whole, the bridges carry the column over: some vehicle passes each.
    std::map<std::int64_t, std::pair<double, double>> span;  // x reached west and east
    for (int f = 0; f < 1500; ++f) {
        run(1);
        for (auto id : vehicles)
            if (const Instance* v = g().find_id(id)) {
                auto& [lo, hi] = span.try_emplace(id, v->x, v->x).first->second;
                lo = std::min(lo, v->x), hi = std::max(hi, v->x);
            }
    }
    for (auto b : bridges) {
        const double bx = g().find_id(b)->x;
        bool crossed = false;
        for (const auto& [id, s] : span) crossed |= s.first < bx - 60 && s.second > bx + 60;
        EXPECT_TRUE(crossed) << "nothing drove across the bridge at x " << bx;
    }

    // Broken, the first one turns every vehicle back on the bank it reaches.
    const std::int64_t broken = bridges.front();
    bomb(broken);
    ASSERT_EQ(poll_abor, 1) << "the bridge broke";
    const double gap = g().find_id(broken)->x;
    std::map<std::int64_t, bool> west_of;
    for (auto id : vehicles)
        if (const Instance* v = g().find_id(id)) west_of[id] = v->x < gap;
    int turned_at_the_gap = 0;
    std::map<std::int64_t, int> last_rr;
    for (int f = 0; f < 2000; ++f) {
        run(1);
        for (auto& [id, west_side] : west_of) {
            const auto* v = dynamic_cast<const DrivingVehicle*>(g().find_id(id));
            if (!v) continue;
            EXPECT_EQ(v->x < gap, west_side) << v->type().name << " " << id << " crossed the gap at frame " << f;
            if (last_rr.count(id) && last_rr[id] != v->d.rr && std::abs(v->x - gap) < 150) ++turned_at_the_gap;
            last_rr[id] = v->d.rr;
        }
    }
    EXPECT_GE(turned_at_the_gap, 1) << "a vehicle came up to the gap and turned";
}

TEST_F(BridgeRoad, ASoldierStopsAtTheGapOfABrokenBridgeAndWalksOverAWholeOne) {
    struct Case {
        const char* name;
        bool broken;
    } cases[] = {{"whole", false}, {"broken", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        if (HasFatalFailure()) return;
        const std::int64_t bridge = road_bridges().front();
        // The column is out of the way: the walk is the soldier's.
        for (Instance* v : g().all(Kind::find("abrams_obj1"))) v->destroy();
        if (c.broken) bomb(bridge);
        const Instance* b = g().find_id(bridge);
        const double gap = b->x, deck = b->y;
        ASSERT_EQ(poll_abor, c.broken ? 1 : 0);
        // Walking east on the deck line, 150 px short of the middle.
        const auto id = g().create(gap - 150, deck - 20, Kind::find("soljer_normal1"))->id();
        double furthest = -1e9, lowest = -1e9;
        for (int f = 0; f < 900 && g().find_id(id); ++f) {
            run(1);
            const Instance* s = g().find_id(id);
            if (!s) break;
            furthest = std::max(furthest, s->x - gap);
            lowest = std::max(lowest, s->bbox().bottom - deck);
        }
        ASSERT_NE(g().find_id(id), nullptr) << "the soldier walked on";
        if (c.broken) {
            EXPECT_LT(furthest, -20) << "short of the gap's middle, on its edge";
            EXPECT_GT(furthest, -60) << "he walked up to it";
        } else {
            EXPECT_GT(furthest, 60) << "over the bridge";
        }
        EXPECT_LT(lowest, 12) << "on the deck, not down in the gorge";
    }
}

// Over the rooms of the order: a bridge stands on a column's road (between a
// turn marker and the next one east, with a driving vehicle placed there) in
// at least a third of the rooms that hold one, so that bombing it matters.
TEST_F(BridgeRoad, AColumnDrivesOverTheBridgeInAThirdOfTheBridgeRooms) {
    const auto dir = find_data_root(nullptr) / "rooms";
    std::ifstream order_in(dir / "order.json");
    const auto order = nlohmann::json::parse(order_in, nullptr, false);
    ASSERT_TRUE(order.is_array());
    auto& types = TypeRegistry::get();
    if (!types.finalized()) types.finalize();
    int with_bridge = 0, crossed = 0;
    std::string crossing;
    for (const auto& n : order) {
        if (!n.is_string() || n.get<std::string>().empty()) continue;
        std::ifstream in(dir / (n.get<std::string>() + ".json"));
        const auto room = nlohmann::json::parse(in, nullptr, false);
        if (!room.is_object() || !room.contains("instances")) continue;
        std::vector<double> bridges, from, to, drivers;
        for (const auto& i : room["instances"]) {
            const std::string t = i.value("type", "");
            const double x = i.value("x", 0.0);
            if (t == "dakal31") bridges.push_back(x);
            else if (t == "com_obj") from.push_back(x);
            else if (t == "back_obj") to.push_back(x);
            else if (const int id = types.find(t); id >= 0 && types.is_a(id, types.find("abrams_obj1"))) drivers.push_back(x);
        }
        if (bridges.empty()) continue;
        ++with_bridge;
        bool on_a_road = false;
        for (double a : from) {
            double b = 1e18;
            for (double e : to)
                if (e > a) b = std::min(b, e);
            const auto within = [&](double x) { return x > a && x < b; };
            on_a_road |= std::any_of(bridges.begin(), bridges.end(), within) &&
                         std::any_of(drivers.begin(), drivers.end(), within);
        }
        if (on_a_road) ++crossed, crossing += " " + n.get<std::string>();
    }
    ASSERT_GT(with_bridge, 0);
    EXPECT_GE(3 * crossed, with_bridge) << crossed << " of " << with_bridge << " bridge rooms:" << crossing;
}

}  // namespace
}  // namespace sortie::test
