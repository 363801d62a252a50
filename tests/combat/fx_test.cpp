// Blasts, effects and particle effects with their real pictures: contact
// damage on every frame of overlap, the lives of blasts and rings, the cap of
// five, effects that end by themselves and systems freed when done.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <iterator>

#include "battlefield/register.hpp"
#include "combat/blasts.hpp"
#include "combat/damage.hpp"
#include "combat/kinds.hpp"
#include "combat/ordnance.hpp"
#include "combat/particle_bursts.hpp"
#include "combat/register.hpp"
#include "engine/assets.hpp"
#include "shell/saved_state.hpp"
#include "support/game_fixture.hpp"

namespace sortie::test {
namespace {

// Stand-in for the player's jet until its own type is in this binary: a box
// that keeps its hit points as a field, as the jet does.
class JetStandIn : public Instance {
public:
    double joon = 100;
    // Hands the hit points to visitors under the name "joon", so that code holding only an
    // Instance can reach them by name.
    void fields(FieldVisitor& v) override { v("joon", joon); }
};

class FxTest : public GameFixture {
protected:
    // The pictures and types must be in place before the room starts, because contacts need masks
    // and create() needs the types. A failed assertion here keeps the test body from running.
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(g().assets().load(find_data_root(nullptr)));
        register_battlefield_types();
        register_target_types();
        register_fx_types();
        register_ordnance_types();
        // The player's aircraft stand in this game alone.
        g().types().add<JetStandIn>("obj_airplane").parent(kinds::kPlayerJetFamily).sprite("spr_box32c");
        g().types().add_plain("hilecopter_obj").parent(kinds::kPlayerHelicopterFamily).sprite("spr_box32c");
        // Flying would tell the fight its aircraft; the stand-in is told here.
        set_player_craft({Kind::find("obj_airplane"), Kind::find("hilecopter_obj"), Kind()});
        // The tests start from a jet mission (hilecopter_truee 0) and change that themselves where
        // the helicopter matters.
        hilecopter_truee = 0, no_anim = 0, hack_danger = 0;
        sound_vulom = 1;
        add_room("battle", {}, 3000, 1500);
        // room41 is the splash room: the sound test needs its silence, and the particle test uses
        // it as somewhere to leave for.
        add_room("room41", {}, 900, 505);
        start("battle");
    }
    // Tests keep ids instead of pointers, because an instance may be destroyed during any frame; a
    // lookup by id then gives null.
    bool alive(std::int64_t id) { return g().find_id(id) != nullptr; }
    // Gives null when the instance is gone and also when it is not a Target, so dereference it
    // only while a living target is certain.
    Target* T(std::int64_t id) { return dynamic_cast<Target*>(g().find_id(id)); }
    // Counts the particle systems at all depths together. Tests compare it with a baseline taken
    // before they create effects.
    int systems() const { return static_cast<int>(game_->particles().systems_by_depth().size()); }
    // The cast to a reference throws std::bad_cast if the game runs with any other audio, so the
    // fixture has to supply the silent one.
    const SilentAudio& audio() { return dynamic_cast<const SilentAudio&>(g().audio()); }
};

// The blasts stand midway between two shelters 40 px apart, so both shelters are touched at once.
// Each blast takes 1 point per frame from each shelter, and the loss must equal the sum of the two
// blasts' lifetimes, which shows that neither target uses up the hit.
TEST_F(FxTest, ABlastDamagesEveryTargetItOverlapsOnEveryFrameOfTheOverlap) {
    const auto left = g().create(500, 500, "shelter_obj")->id();
    const auto right = g().create(540, 500, "shelter_obj")->id();
    const auto ex5 = g().create(520, 500, "ex5_obj")->id();
    const auto rocket = g().create(520, 500, "racket_ex1")->id();
    int frames_ex5 = 0, frames_rocket = 0;
    for (int i = 0; i < 60; ++i) {
        // Alive at the start of a frame means it takes part in that frame's contacts.
        frames_ex5 += alive(ex5);
        frames_rocket += alive(rocket);
        run(1);
    }
    // Guards against a blast that ends at once, which would let the sums below agree without
    // proving repeated damage.
    ASSERT_GT(frames_ex5, 5);
    for (auto s : {left, right})
        EXPECT_NEAR(100 - T(s)->joon, frames_ex5 + frames_rocket, 1e-9) << "both blasts, every frame";
}

TEST_F(FxTest, ReactionsOfBuild3ToEachBlastKind) {
    struct Case {
        const char* blast;
        double per_frame;
    };
    for (auto c : {Case{"ex2", 1}, Case{"ex2_obj", 0}, Case{"ex3_obj", 0}, Case{"ex4_obj", 0}, Case{"ex5_obj", 1},
                   Case{"racket_ex1", 1}, Case{"racket_ex2", 1}, Case{"racket_ex3", 0}}) {
        // Each blast gets a new house, so the loss after one frame is that blast's alone and is
        // measured from a full 100.
        const auto house = g().create(500, 500, "build3_obj")->id();
        g().create(500, 500, c.blast);
        run(1);
        EXPECT_NEAR(100 - T(house)->joon, c.per_frame, 1e-9) << c.blast;
        T(house)->destroy();
        // A blast left over would hurt the next house as well. The limit of 100 frames keeps a
        // blast that never ends from hanging the test; the assertion after it reports that
        // instead.
        for (int i = 0; i < 100 && g().exists(c.blast); ++i) run(1);  // let the blast finish
        ASSERT_FALSE(g().exists(c.blast));
    }
}

TEST_F(FxTest, Ex5HurtsTheVehicleClassAndTheJetItself) {
    struct Case {
        double helicopter_flown;
        double vehicle_loss;
    };
    // The vehicle loses 5 points a frame in a jet mission and a tenth of that in a helicopter
    // mission, while the jet loses 0.15 in both.
    for (auto c : {Case{0, 5}, Case{1, 0.5}}) {
        hilecopter_truee = c.helicopter_flown;
        // The class has no picture of its own until the vehicles come: lend it a box.
        g().types().mutable_type(g().types().find("abrams_obj1"))->sprite_name = "spr_box32c";
        const auto vehicle = g().create(500, 500, "abrams_obj1")->id();
        const auto jet = g().create(500, 500, "obj_airplane")->id();
        // The vehicle's starting hit points are not assumed to be 100, so the loss is measured
        // from the value read here.
        const double before = T(vehicle)->joon;
        g().create(500, 500, "ex5_obj");
        run(1);
        EXPECT_NEAR(before - T(vehicle)->joon, c.vehicle_loss, 1e-9);
        EXPECT_NEAR(joon_of(*g().find_id(jet)), 99.85, 1e-9);
        g().destroy_all("abrams_obj1");
        g().destroy_all("obj_airplane");
        // Gives the blast time to finish, so that it does not add to the loss in the next case.
        run(40);
    }
}

TEST_F(FxTest, Ex5IsGoneOnTheFrameItsExplosionReachesItsLastPicture) {
    Instance* b = g().create(500, 500, "ex5_obj");
    const auto id = b->id();
    // Read before the loop, because b must not be used once the blast has been destroyed.
    const int pictures = b->image_number();
    int frames = 0;
    while (alive(id) && frames < 100) run(1), ++frames;
    // The animation moves half a picture per frame from picture 0 to picture n - 1. With 11
    // pictures, for example, that is 10 / 0.5 = 20 frames.
    EXPECT_EQ(frames, static_cast<int>(std::ceil((pictures - 1) / 0.5)));
}

TEST_F(FxTest, ShockRingGrowsToItsSizeAndGoes) {
    struct Case {
        double d;
        int frames;
        double largest;
    };
    // The rows fit a ring that starts at scale 0.3 and grows by 0.4 a frame until it reaches d.
    // For d = 2 it stands at 0.3 + 4 * 0.4 = 1.9 after four frames, and the fifth would take it to
    // 2.3, so it goes.
    for (auto c : {Case{2, 5, 1.9}, Case{4, 10, 3.9}, Case{9, 22, 8.7}}) {
        ShockRing* ring = shock_ring(g(), 500, 500, c.d);
        const auto id = ring->id();
        double largest = ring->image_xscale;
        int frames = 0;
        while (alive(id)) {
            // Sampled before each frame, since the ring cannot be read once it is gone; the
            // largest value is therefore the last size it lived at.
            largest = std::max(largest, g().find_id(id)->image_xscale);
            run(1), ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.d;
        EXPECT_NEAR(largest, c.largest, 1e-6) << c.d;
    }
}

TEST_F(FxTest, TheBlastPickMakesNoSixthBlastOfAKind) {
    for (int i = 0; i < 5; ++i) g().create(500, 500, "ex3_obj");
    ASSERT_EQ(g().count("ex3_obj"), 5);
    // No frame runs between the picks, so no blast can end and make room for another. A hundred
    // picks fill the other kinds to exactly five, while ex3_obj, full from the start, stays at
    // five.
    for (int i = 0; i < 100; ++i) blast_pick(g(), 500, 500, BlastBands::Crash50);
    EXPECT_EQ(g().count("ex3_obj"), 5);
    for (auto k : {"ex2", "ex2_obj", "ex4_obj", "ex5_obj"}) EXPECT_EQ(g().count(k), 5) << k;
}

TEST_F(FxTest, EffectsEndByThemselvesAndFreeTheirParticleSystems) {
    const int baseline = systems();
    const char* kinds[] = {"ex5_obj", "ex2", "ex2_obj", "ex3_obj", "ex4_obj", "racket_ex1", "racket_ex2",
                           "racket_ex3", "racket_ex4", "racket_ex5", "moj_obj", "ex6_new", "ex_des_1",
                           "ex_des_11111part", "big_ex_obj", "ex_sky_raket1", "ex_sky_raket2", "ex21", "ex211",
                           "ex2111", "ex21111", "ex_des_11", "khoshee_ex_obj", "flash_a1_obj", "flash_a2_obj",
                           "flash_a3_obj", "flash_a4_obj", "ex_flash_bj", "fire_obj", "fire_pat", "destro_car",
                           "smok_bomb_ob", "particl_ject_smock", "particl_follow", "particl_follow1",
                           "particl_follow11", "ter_follow_particl", "particl_clud1", "object828", "part_ex",
                           "part_ex1", "partic_ex_top", "water_ex2", "water_ex_1", "water_ex_2", "tank_dkor11",
                           "tank_dkor112"};
    for (auto k : kinds) g().create(500, 500, k);
    // Without this check the comparison with the baseline at the end would also pass if no effect
    // had made a particle system.
    EXPECT_GT(systems(), baseline);
    // 1200 frames must outlast the slowest effect in the list, including the particles that live
    // on after their burst.
    run(1200);
    for (auto k : kinds) EXPECT_FALSE(g().exists(k)) << k;
    EXPECT_EQ(systems(), baseline) << "every burst's system freed once its particles died";
    EXPECT_FALSE(g().exists("fx_particle_keeper"));
}

TEST_F(FxTest, TheRoomsEndFreesEveryParticleSystem) {
    const int baseline = systems();
    g().create(500, 500, "smok_khoramshar");
    g().create(0, 0, "particl_clud");
    g().create(500, 500, "part_ex");
    run(5);
    // The systems are still there after five frames, so it is the room change that has to free
    // them and not the effects running out.
    EXPECT_GT(systems(), baseline);
    g().goto_room("room41");
    run(1);
    EXPECT_EQ(systems(), baseline);
}

TEST_F(FxTest, RocketBlastsAreSilentOnlyInTheSplashRoom) {
    g().create(500, 500, "racket_ex1");
    g().create(500, 500, "ex_des_1");
    EXPECT_EQ(audio().history().size(), 2u);
    g().goto_room("room41");
    run(1);
    // Taken after the room change, so that only sounds started inside the splash room are counted.
    const auto before = audio().history().size();
    g().create(100, 100, "racket_ex1");
    g().create(100, 100, "ex_des_1");
    EXPECT_EQ(audio().history().size(), before);
    // These two are heard even here, which shows that the silence belongs to the rocket blasts and
    // not to the room's audio as a whole.
    g().create(100, 100, "big_ex_obj");
    g().create(100, 100, "partic_ex_top");
    ASSERT_EQ(audio().history().size(), before + 2);
    // The gain is 1 because SetUp sets sound_vulom to 1.
    EXPECT_DOUBLE_EQ(audio().history().back().gain, 1);  // at the sound volume
}

TEST_F(FxTest, FogBurstsTwoFramesInAndTearsDown) {
    auto* fog = dynamic_cast<Fog*>(g().create(0, 0, "particl_clud"));
    ASSERT_NE(fog, nullptr);
    // The number is copied because the teardown sets the fog's own field to -1, and the test still
    // has to ask whether that system exists.
    const int sys = fog->part_fog_system;
    run(1);
    EXPECT_EQ(g().particles().particle_count(sys), 0);
    run(1);
    EXPECT_EQ(g().particles().particle_count(sys), 15);
    // The teardown frees the system at once, with no frame in between, and leaves the fog instance
    // itself in place to be read afterwards.
    fog_teardown(g());
    EXPECT_FALSE(g().particles().system_exists(sys));
    EXPECT_EQ(fog->part_fog_system, -1);
}

TEST_F(FxTest, ShrinkingFlashFromPointEightIsGoneOnItsEighthFrame) {
    Instance* flash = g().create(500, 500, "ex_flash_bj");
    // The scale is set by hand after creation, so the count of eight frames belongs to a start at
    // 0.8 and not to the size the type begins with.
    flash->image_xscale = flash->image_yscale = 0.8;
    const auto id = flash->id();
    int frames = 0;
    while (alive(id)) run(1), ++frames;
    EXPECT_EQ(frames, 8);
}

TEST_F(FxTest, AWreckLiesLowerInAJetMission) {
    hilecopter_truee = 0;
    // The shift of 20 px is applied during creation, so the position can be checked without
    // running a frame.
    EXPECT_DOUBLE_EQ(g().create(500, 500, "destro_car")->y, 520);
    hilecopter_truee = 1;
    EXPECT_DOUBLE_EQ(g().create(500, 500, "destro_car")->y, 500);
}

TEST_F(FxTest, ARefineryTankThatGoesUpDrainsItsNeighbours) {
    const auto target = g().create(500, 500, "palaeshgah_tanker_1")->id();
    const auto neighbour = g().create(560, 520, "palaeshgah_tanker_2")->id();
    // SetUp left no_anim at 0, so the 1 comes from creating the tanks. Destroying the target alone
    // brings it back to 0, although the neighbour still stands.
    ASSERT_DOUBLE_EQ(no_anim, 1);
    T(target)->destroy();
    EXPECT_DOUBLE_EQ(no_anim, 0);
    EXPECT_TRUE(g().exists("smok_khoramshar"));
    run(5);
    // The neighbour has to survive these five frames: the test is about a gradual drain, and T()
    // would give null for a tank already gone.
    ASSERT_TRUE(alive(neighbour));
    EXPECT_LT(T(neighbour)->joon, 100);
}

// A night room lays a dark wash in front of the whole field; the night's
// light flash stands one step in front of it, so the light shows through the
// dark. A room without the wash leaves the flash at its type's own depth.
TEST_F(FxTest, TheNightFlashStandsInFrontOfANightRoomsDark) {
    // The battle room has no layers, so this is the type's own depth, the value to compare with
    // the night room below.
    EXPECT_DOUBLE_EQ(g().create(500, 500, kinds::kNightFlash)->depth, 0);

    std::ifstream in(std::filesystem::path(SORTIE_SOURCE_DIR) / "rooms" / "level9_room.json");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::optional<RoomDef> night = RoomLibrary::parse(text);
    ASSERT_TRUE(night);
    ASSERT_FALSE(night->layers.empty());
    night->name = "night_field";
    // Only the night room's layers matter here. Without its instances nothing else takes part, and
    // the new name keeps it apart from the real room.
    night->instances.clear();
    g().rooms().add(*night);
    // set_order() receives a whole list, so the current order is copied and extended, which keeps
    // the rooms already in it.
    auto order = g().rooms().order();
    order.push_back("night_field");
    g().rooms().set_order(order);
    ASSERT_TRUE(g().goto_room("night_field"));
    run(1);
    ASSERT_EQ(g().room_name(), "night_field");

    // Smaller depths lie nearer the front, so the minimum finds the foremost layer. With a dark at
    // -100, for example, the flash would have to stand at -101.
    double front = 0;
    for (const RoomLayer& l : g().room().layers) front = std::min(front, l.depth);
    ASSERT_LT(front, 0) << "a night room's dark lies in front of the field";
    EXPECT_DOUBLE_EQ(g().create(500, 500, kinds::kNightFlash)->depth, front - 1);
}

// Where the first mission stands its two refinery tanks, the one that goes
// up takes the other with it; and the blasts it leaves still end.
TEST_F(FxTest, RefineryTanksStandingAsTheFirstMissionPlacesThemSetEachOtherOff) {
    std::ifstream in(std::filesystem::path(SORTIE_SOURCE_DIR) / "rooms" / "level1_room.json");
    // The positions come from the mission's own room file, so moving the tanks there also changes
    // what this test checks.
    const auto room = nlohmann::json::parse(in);
    std::optional<std::pair<double, double>> first, second;
    for (const auto& i : room["instances"]) {
        if (i["type"] == "palaeshgah_tanker_1") first = {i["x"], i["y"]};
        if (i["type"] == "palaeshgah_tanker_2") second = {i["x"], i["y"]};
    }
    ASSERT_TRUE(first && second);
    const auto target = g().create(first->first, first->second, "palaeshgah_tanker_1")->id();
    const auto neighbour = g().create(second->first, second->second, "palaeshgah_tanker_2")->id();
    T(target)->destroy();
    int frames = 0;
    while (alive(neighbour) && frames < 300) run(1), ++frames;
    // The text after << is evaluated only when the check fails, which is when the neighbour is
    // alive and T() is not null.
    EXPECT_FALSE(alive(neighbour)) << "left with " << T(neighbour)->joon;
    // Both tanks' blasts get another 300 frames to end; one that kept starting new blasts would
    // show up in the counts below.
    run(300);
    for (auto k : kBlastKinds) EXPECT_EQ(g().count(k), 0) << k;
}

}  // namespace
}  // namespace sortie::test
