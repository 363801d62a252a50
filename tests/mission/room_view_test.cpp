// Everything a room shows lies where a player can see it: started cold and
// left alone for 60 frames, every visible instance of every room file has a
// box that meets the part of the room its view can show. A room no wider or
// taller than its view shows only the view; a room the view travels over
// shows all of itself; a kinetic list brings its cards in from as far as its
// bounds reach.
#include <filesystem>

#include "mission_fixture.hpp"
#include "shell/scroll_list.hpp"

namespace sortie::test {
namespace {

std::vector<std::string> every_room() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(find_data_root(nullptr) / "rooms")) {
        const auto p = e.path();
        if (p.extension() == ".json" && p.stem() != "order") names.push_back(p.stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string test_name(const ::testing::TestParamInfo<std::string>& info) {
    std::string n = info.param;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

// The menu's sparkles ride their paths through and out of the view, and
// fade; they come back inside it.
constexpr const char* kDriftersThrough[] = {"particl_stor"};

bool drifts_through(const Instance& i) {
    for (const char* t : kDriftersThrough)
        if (i.type_name() == t) return true;
    return false;
}

class RoomView : public MissionFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(RoomView, EveryVisibleObjectMeetsTheView) {
    start(GetParam());
    run(60);
    if (g().room_name() != GetParam()) GTEST_SKIP() << GetParam() << " moved on to " << g().room_name();
    // What each visible view can show (view 0 always counts).
    std::vector<Instance::Box> shown;
    for (int n = 0; n < kViews; ++n) {
        const View& v = g().view(n);
        if (n > 0 && (!g().views_enabled() || !v.visible)) continue;
        Instance::Box a{v.x, v.y, v.x + v.w, v.y + v.h};
        // A view that travels: the room's whole area can come into sight.
        if (g().room_width() > v.w + 0.5) a.left = std::min(a.left, 0.0), a.right = std::max(a.right, g().room_width());
        if (g().room_height() > v.h + 0.5)
            a.top = std::min(a.top, 0.0), a.bottom = std::max(a.bottom, g().room_height());
        for (Instance* i : g().all(Kind::find("list_scrool_p"))) {
            const auto& list = static_cast<const KineticScroller&>(*i);
            a.left = std::min(a.left, list.minimumX), a.right = std::max(a.right, list.maximumX);
        }
        shown.push_back(a);
    }
    for (Instance* i : g().all(Kind::all())) {
        if (!i->visible || i->sprite_index < 0 || drifts_through(*i)) continue;
        const auto b = i->bbox();
        if (b.right - b.left <= 0 && b.bottom - b.top <= 0) continue;
        bool meets = false;
        for (const auto& a : shown) meets |= b.right >= a.left && b.left <= a.right && b.bottom >= a.top && b.top <= a.bottom;
        EXPECT_TRUE(meets) << i->type_name() << " at (" << i->x << ", " << i->y << "), box (" << b.left << ", "
                           << b.top << ")-(" << b.right << ", " << b.bottom << ") lies outside every view";
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomView, ::testing::ValuesIn(every_room()), test_name);

}  // namespace
}  // namespace sortie::test
