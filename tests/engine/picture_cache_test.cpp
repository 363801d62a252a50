// The pictures a backend holds: let go with the rooms that drew them, kept
// where the next room draws them too, and held to a budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/picture_cache.hpp"

namespace sortie {
namespace {

struct Held {
    PictureCache<std::string> cache;
    std::vector<std::string> released;

    void release() {
        cache.trim([this](std::string& p) { released.push_back(p); });
    }
    // One frame of `room` drawing `keys`, loading those not held yet.
    void frame(const std::string& room, const std::vector<std::string>& keys, std::int64_t bytes = 1) {
        cache.begin_frame(room);
        release();
        for (const auto& k : keys) {
            if (cache.find(k)) continue;
            cache.add(k, k, bytes);
            cache.trim([this](std::string& p) { released.push_back(p); }, k);
        }
        cache.end_frame();
    }
    void frames(int n, const std::string& room, const std::vector<std::string>& keys) {
        for (int i = 0; i < n; ++i) frame(room, keys);
    }
    bool holds(const std::string& key) { return cache.find(key) != nullptr; }
};

constexpr int kSettle = PictureCache<std::string>::kSettleFrames;

// A room's own pictures go once the next room has shown its first second;
// those both rooms draw stay, and nothing goes before then.
TEST(PictureCache, ARoomsPicturesGoWithIt) {
    Held h;
    h.frames(10, "menu", {"sky", "button", "logo"});
    h.frames(kSettle - 1, "mission", {"sky", "jet"});
    EXPECT_TRUE(h.released.empty());
    h.frames(2, "mission", {"sky", "jet"});
    std::sort(h.released.begin(), h.released.end());
    EXPECT_EQ(h.released, (std::vector<std::string>{"button", "logo"}));
    EXPECT_EQ(h.cache.size(), 2u);
    EXPECT_EQ(h.cache.bytes(), 2);
    EXPECT_TRUE(h.holds("sky"));
    EXPECT_TRUE(h.holds("jet"));
}

// What is drawn only after the first second, or loaded for the room before
// its first frame (a preloaded group), counts as the new room's: a picture
// loaded between the old room's last frame and the new one's first stays.
TEST(PictureCache, APreloadForTheNextRoomStays) {
    Held h;
    h.frames(5, "menu", {"button"});
    h.cache.add("explosion", "explosion", 1);  // between frames: a preload
    h.frames(kSettle + 2, "mission", {"jet"});
    EXPECT_EQ(h.released, std::vector<std::string>{"button"});
    EXPECT_TRUE(h.holds("explosion"));
}

// A frame drawn again later (a screenshot of the old room's last frame)
// counts as that frame: its pictures still go with the room.
TEST(PictureCache, AFrameDrawnAgainCountsAsItsOwn) {
    Held h;
    h.frame("menu", {"button"});
    h.cache.resume_frame();
    h.cache.find("button");
    h.cache.add("logo", "logo", 1);
    h.cache.end_frame();
    h.frames(kSettle + 2, "mission", {"jet"});
    std::sort(h.released.begin(), h.released.end());
    EXPECT_EQ(h.released, (std::vector<std::string>{"button", "logo"}));
}

// Restarting a room, or staying in it, lets nothing go.
TEST(PictureCache, StayingInARoomKeepsItsPictures) {
    Held h;
    h.frames(5, "mission", {"jet", "flak"});
    h.frames(3 * kSettle, "mission", {"jet"});
    EXPECT_TRUE(h.released.empty());
    EXPECT_TRUE(h.holds("flak"));
}

// Over the budget, the pictures drawn longest ago go first, down to three
// quarters of it; what this frame and the one before drew stays however
// large.
TEST(PictureCache, OverTheBudgetTheOldestGoFirst) {
    Held h;
    h.cache.set_budget(4);
    for (const char* k : {"a", "b", "c", "d"}) h.frame("room", {k});
    EXPECT_TRUE(h.released.empty());
    h.frame("room", {"e"});  // five over four: down to three
    EXPECT_EQ(h.released, (std::vector<std::string>{"a", "b"}));
    h.frame("room", {"f"});
    EXPECT_EQ(h.cache.bytes(), 4);
    h.released.clear();
    h.frame("room", {"f", "big"}, 10);
    EXPECT_EQ(h.released, (std::vector<std::string>{"c", "d", "e"}));
    EXPECT_TRUE(h.holds("big"));
    EXPECT_TRUE(h.holds("f"));
}

// Clearing lets go of every picture exactly once.
TEST(PictureCache, ClearReleasesEachOnce) {
    Held h;
    h.frame("room", {"a", "b"});
    h.cache.clear([&h](std::string& p) { h.released.push_back(p); });
    std::sort(h.released.begin(), h.released.end());
    EXPECT_EQ(h.released, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(h.cache.size(), 0u);
    EXPECT_EQ(h.cache.bytes(), 0);
}

}  // namespace
}  // namespace sortie
