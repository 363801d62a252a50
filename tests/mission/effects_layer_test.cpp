// The effects made behind the objects, seen in a real battle room: a burning
// vehicle's smoke rises against the room's sky layers, not behind them. The
// frame is drawn by the software renderer the game's screenshots use.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <variant>

#include "combat/damage.hpp"
#include "engine/particles.hpp"
#include "mission_fixture.hpp"
#include "platform/sdl/platform.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace sortie::test {
namespace {

class EffectsLayer : public MissionFixture {
protected:
    // The software renderer, fed the frames the game drew.
    sdl::SdlRenderer& renderer() {
        if (!platform_) {
            std::string err;
            platform_ = sdl::make_headless_platform(g().assets(), &err);
            EXPECT_NE(platform_, nullptr) << err;
        }
        return *platform_->sdl_renderer;
    }
    void show(const Frame& f, const char* shot) {
        renderer().present(f);
        if (const char* dir = std::getenv("SORTIE_SHOTS"); dir && *dir)
            renderer().screenshot(std::filesystem::path(dir) / shot);
    }
    // A room point on the screen, through the first view of the last frame.
    std::pair<int, int> on_screen(double wx, double wy) {
        const ViewFrame& v = g().last_frame().views.at(0);
        return {static_cast<int>((wx - v.x) * v.port_w / v.w + v.port_x),
                static_cast<int>((wy - v.y) * v.port_h / v.h + v.port_y)};
    }
    SDL_Color pixel(int x, int y) { return renderer().pixel(x, y).value_or(SDL_Color{0, 0, 0, 0}); }
    std::unique_ptr<sdl::Platform> platform_;
};

TEST_F(EffectsLayer, ADisabledVehiclesSmokeIsSeenAgainstTheSkyLayers) {
    start("level2_room");
    ASSERT_FALSE(g().rooms().find("level2_room")->layers.empty()) << "the room draws its sky as layers";
    run(5);
    ASSERT_NE(jet(), nullptr);
    const View& v = g().view(0);
    // A tank ahead of the parked jet, on the ground, worn down to where it
    // stops and burns.
    Instance* tank = g().create(v.x + v.w * 0.75, jet()->y - 60, Kind::find("tank2_obj"));
    ASSERT_NE(tank, nullptr);
    const auto id = tank->id();
    run(20);
    tank = g().find_id(id);
    ASSERT_NE(tank, nullptr);
    auto* target = dynamic_cast<Target*>(tank);
    ASSERT_NE(target, nullptr);
    target->joon = 30;
    run(60);
    tank = g().find_id(id);
    ASSERT_NE(tank, nullptr);
    ASSERT_GT(g().particles().particle_count(ParticleWorld::kEffectsBelow), 0) << "it smokes";

    show(g().last_frame(), "burning_tank.png");
    // The column over the tank, clear of its picture, in screen pixels.
    const auto box = tank->bbox();
    const auto [x0, y0] = on_screen(box.left - 20, box.top - 160);
    const auto [x1, y1] = on_screen(box.right + 20, box.top - 12);
    int dark = 0, sky = 0;
    for (int y = std::max(0, y0); y < std::min(505, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(900, x1); ++x) {
            const SDL_Color p = pixel(x, y);
            if (p.r + p.g + p.b < 420) ++dark;
            else if (p.b > p.r) ++sky;
        }
    EXPECT_GT(sky, 0) << "the sky layer is drawn over the column";
    EXPECT_GT(dark, 100) << "the smoke shows over the tank";
}

// Each warship's guns stand on its picture: under every gun's pivot the ship
// is drawn (its raised platform), where without the ship the sky shows.
TEST_F(EffectsLayer, TheWarshipsGunsStandOnTheirDecks) {
    start("level2_room");
    run(5);
    const View& v = g().view(0);
    Instance* small = g().create(v.x + 250, v.y + 300, Kind::find("kshte_1_obj"));
    Instance* large = g().create(v.x + 620, v.y + 300, Kind::find("kshte_2_obj"));
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    run(3);
    show(g().last_frame(), "warships.png");
    std::vector<Instance*> guns;
    for (auto kind : {"kshte_1_top", "kshte_2_terbar_obj", "top_kshte_2_sp"})
        for (Instance* t : g().all(Kind::find(kind))) guns.push_back(t);
    ASSERT_EQ(guns.size(), 3u);
    // The same frame without the guns, then without the ships as well.
    const int ships[] = {g().sprite_index("warship_small_sp"), g().sprite_index("warship_large_sp")};
    std::vector<int> gun_sprites;
    for (Instance* t : guns) gun_sprites.push_back(t->sprite_index);
    auto without = [&](const std::vector<int>& drop) {
        Frame f = g().last_frame();
        std::erase_if(f.world, [&](const DrawCmd& c) {
            const auto* sc = std::get_if<SpriteCmd>(&c);
            return sc && std::find(drop.begin(), drop.end(), sc->sprite) != drop.end();
        });
        return f;
    };
    std::vector<int> all = gun_sprites;
    all.insert(all.end(), std::begin(ships), std::end(ships));
    std::vector<SDL_Color> with_ship, bare;
    show(without(gun_sprites), "warships_without_guns.png");
    for (Instance* t : guns) {
        const auto [x, y] = on_screen(t->x, t->y + 11);
        with_ship.push_back(pixel(x, y));
    }
    renderer().present(without(all));
    for (Instance* t : guns) {
        const auto [x, y] = on_screen(t->x, t->y + 11);
        bare.push_back(pixel(x, y));
    }
    for (std::size_t i = 0; i < guns.size(); ++i) {
        SCOPED_TRACE(guns[i]->type_name());
        const SDL_Color a = with_ship[i], b = bare[i];
        EXPECT_TRUE(a.r != b.r || a.g != b.g || a.b != b.b) << "nothing of the ship under the gun";
    }
}

// The ballistic launcher's inset: while the launcher is up, a small view in
// the screen's corner looks at it.
TEST_F(EffectsLayer, TheBallisticLaunchersInsetLooksAtTheLauncher) {
    start("level2_room");
    run(5);
    ASSERT_NE(jet(), nullptr);
    const View& v = g().view(0);
    Instance* b3 = g().create(v.x + v.w * 0.75, jet()->y - 40, Kind::find("B_3"));
    ASSERT_NE(b3, nullptr);
    run(200 + 30 + 10);
    const auto& views = g().last_frame().views;
    const auto inset = std::find_if(views.begin(), views.end(), [](const ViewFrame& f) { return f.index == 4; });
    ASSERT_NE(inset, views.end()) << "the inset is up";
    EXPECT_DOUBLE_EQ(inset->port_x, 40);
    EXPECT_DOUBLE_EQ(inset->port_y, 170);
    EXPECT_LT(inset->port_w, 900 / 2) << "a corner of the screen, not all of it";
    EXPECT_LT(inset->x, b3->x);
    EXPECT_GT(inset->x + inset->w, b3->x);
    show(g().last_frame(), "ballistic_inset.png");
}

}  // namespace
}  // namespace sortie::test
