// A headless game for tests: fake network and clock, silent audio, no
// picture, a temporary save folder, and a few box-shaped test sprites.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/game.hpp"
#include "services/temp_dir.hpp"

namespace sortie::test {

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override { make_game(); }

    void make_game(std::uint64_t seed = 1) {
        game_.reset();
        use_game(std::make_unique<Game>(Services::for_tests(dir_.path() / "save", seed, durable_saves_)));
        add_box_sprite("spr_box16", 16, 16, 0, 0);
        add_box_sprite("spr_box32c", 32, 32, 16, 16);
    }
    // A game the test made itself (with other services): it gets the
    // fixture's stand-ins too.
    void use_game(std::unique_ptr<Game> game) {
        game_ = std::move(game);
        for (auto& add : stand_ins_) add(*game_);
    }
    // Stand-ins live in one game's own types; a fixture that adds them here
    // has them in this game and in every game it makes after it (a restart
    // is a new game).
    void add_stand_ins(std::function<void(Game&)> add) {
        if (game_) add(*game_);
        stand_ins_.push_back(std::move(add));
    }

    int add_box_sprite(const std::string& name, double w, double h, double ox, double oy) {
        SpriteInfo s;
        s.name = name;
        s.width = w, s.height = h, s.xorigin = ox, s.yorigin = oy;
        s.bbox_left = 0, s.bbox_top = 0, s.bbox_right = w, s.bbox_bottom = h;
        return g().assets().add_sprite(s);
    }

    // A room with the given placed instances (type, x, y).
    RoomDef& add_room(const std::string& name, std::vector<PlacedInstance> placed = {}, double w = 900,
                      double h = 505) {
        RoomDef r;
        r.name = name;
        r.width = w, r.height = h;
        r.instances = std::move(placed);
        g().rooms().add(r);
        auto order = g().rooms().order();
        order.push_back(name);
        g().rooms().set_order(order);
        return const_cast<RoomDef&>(*g().rooms().find(name));
    }

    void start(const std::string& room) { ASSERT_TRUE(g().start(room)); }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) g().step();
    }
    Game& g() { return *game_; }
    // Saves wait on the disk as the shipped game's do: for the tests that
    // count the moments a save passes through (set before SetUp).
    bool durable_saves_ = false;
    void touch(RawInput::Type t, int f, double x, double y) {
        RawInput r;
        r.type = t;
        r.finger = f;
        r.gx = x;
        r.gy = y;
        g().inject(r);
    }
    void down(int f, double x, double y) { touch(RawInput::Type::Down, f, x, y); }
    void move(int f, double x, double y) { touch(RawInput::Type::Move, f, x, y); }
    void up(int f, double x, double y) { touch(RawInput::Type::Up, f, x, y); }
    // A tap: one finger down for a frame, then lifted.
    void tap(double x, double y) {
        down(0, x, y);
        run(1);
        up(0, x, y);
        run(1);
    }

    // A save file as it stands on disk (a good file only), and one of its
    // numbers (-1 when the file or the key is missing).
    std::optional<ValueMap> file(const std::string& name) {
        auto r = g().store().inspect(name);
        if (r.status != FileStore::LoadStatus::Ok) return std::nullopt;
        return r.map;
    }
    double key(const std::string& name, const std::string& k) {
        auto m = file(name);
        EXPECT_TRUE(m.has_value()) << name;
        if (!m) return -1;
        auto it = m->find(k);
        return it == m->end() ? -1 : it->second.number();
    }

    TempDir dir_;
    std::unique_ptr<Game> game_;
    std::vector<std::function<void(Game&)>> stand_ins_;
};

}  // namespace sortie::test
