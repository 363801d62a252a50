#include "results/results_common.hpp"

#include <vector>

#include "engine/game.hpp"
#include "engine/geometry.hpp"
#include "flight/flight_hud.hpp"
#include "flight/flight_support.hpp"
#include "results/kinds.hpp"
#include "results/results_globals.hpp"
#include "shell/room_routes.hpp"
#include "shell/save_files.hpp"

namespace sortie {

const StoryRow* story_operation(std::string_view room) {
    static const std::vector<StoryRow> operations = [] {
        std::vector<StoryRow> out;
        for (const NamedRoom& r : kNamedRooms) {
            if (!r.record) continue;
            const SaveFile* f = find_save_file(r.record);
            auto global_of = [&](std::string_view key) -> Value* {
                if (f)
                    for (const SaveKey& k : f->keys)
                        if (k.key == key) return k.global;
                return nullptr;
            };
            Value* win_count = global_of("star2");
            Value* won_flag = global_of("star1");
            // A record without both globals is a row gone wrong; skip it
            // rather than write through nothing.
            if (win_count && won_flag) out.push_back({r.name, r.record, win_count, won_flag});
        }
        return out;
    }();
    for (const auto& r : operations)
        if (r.room == room) return &r;
    return nullptr;
}

bool in_attack_room(Game& g) { return is_base_attack_room(g.room_name()); }

void ResultScreen::come_up() {
    Game& g = game();
    if (Kind pause = kinds::kPausePanel; g.exists(pause)) {
        // The pause panel's removal hands its projectiles back and takes its
        // resume, shop and home buttons; its retry button goes too, since
        // this screen brings its own.
        g.destroy_all(pause);
        g.destroy_all(kinds::kPanelRetryButton);
    }
    suspend_kinds(g, kResultFreezeKinds);
    inactive = 1;
}

void ResultScreen::give_way() {
    gave_way_ = true;
    destroy();
}

void ResultScreen::on_destroy() {
    if (gave_way_) return;
    Game& g = game();
    // This screen no longer counts for any query, so any other one still up is found.
    if (!g.exists(kinds::kWonPanel) && !g.exists(kinds::kGameOverPanel)) resume_kinds(g, kResultFreezeKinds);
}

int held_finger_within(Game& g, int count, double gx, double gy, double radius) {
    for (int f = 0; f < count && f < kTouchPoints; ++f) {
        const TouchPoint& t = g.touch(f);
        if (t.held && geom::point_distance(t.gx, t.gy, gx, gy) < radius) return f;
    }
    return -1;
}

double result_row_y(Game& g) { return g.exists(kinds::kGameOverPanel) ? 221 : 242; }

void clear_target_counts() { no_anim = tamere = 0; }

void clear_mission_counters() {
    timeeeer = 0;
    a_tank_des = a_car_des = a_shipe_des = a_air_des = 0;
    a_us_missle_des = a_truck_des = a_human_des = a_helecop_des = 0;
    coin_give = 0;
}

void leave_for(Game& g, std::string_view room) { go_to_room(g, room); }

}  // namespace sortie
