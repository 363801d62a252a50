/*
 * Runs an endless battle on timers that set themselves again: one draws ground units from the row
 * that fits the progress, one moves the progress on while a jet flies, and one counts down an
 * overrun. The spawn tick arms that countdown through anim_draw and level_a, and the overrun tick
 * runs it down and clears it against the live count no_anim. Creation keeps the old rec1 in aa
 * before the new score is published there, because the save at a room or game end compares the
 * two.
 */
#include "campaign/endless.hpp"

#include "battlefield/battlefield_globals.hpp"
#include "battlefield/kinds.hpp"
#include "campaign/kinds.hpp"
#include "engine/file_store.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "flight/kinds.hpp"
#include "shell/mode_controllers.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

namespace {

constexpr const char* kAlarmSound = "enemy_alarm_sound";
constexpr int kAlarmPriority = 80;
constexpr double kAlarmChance = 5.0 / 200.0;

}  // namespace

std::string_view roster_type(int number) {
    for (const RosterRow& r : kEndlessRoster)
        if (r.number == number) return r.type;
    return {};
}

// The last row whose start has been reached wins, so the rows must stay in ascending order. 2799
// gives phase 2, 2800 gives phase 3, and anything under 1000 gives 1.
int spawn_phase(int progress) {
    int phase = 1;
    for (size_t n = 1; n < kSpawnPhases.size(); ++n)
        if (progress >= kSpawnPhases[n].from) phase = int(n) + 1;
    return phase;
}

// Phases count from 1; at() throws for 0 or 14 instead of reading outside the table.
const SpawnPhase& phase_row(int phase) { return kSpawnPhases.at(size_t(phase - 1)); }

std::optional<SpawnPoint> spawn_point(std::string_view room) {
    const NamedRoom* r = named_room(room);
    if (!r || r->spawn_x == 0) return std::nullopt;
    return SpawnPoint{r->spawn_x, r->spawn_y};
}

// ---- the endless spawner ---------------------------------------------------------

void EndlessSpawner::on_create() {
    Game& g = game();
    score_anime = 0;
    tekup = 1;
    if (auto p = spawn_point(g.room_name())) {
        locx2 = p->right_x;
        locy = p->ground_y;
    }
    timer = 1;
    anim_draw = 0;
    level_a = 0;
    time_over = kOverrunTicks;
    no_anim = 0;
    hard_level = 1;
    // Must be read before the first step, which overwrites rec1 with the new run's score.
    aa = rec1.number();
    anim_draw2 = 0;
    anim_timer_over = 0;
    timer_set(kSpawnTimer, 1);
    timer_set(kProgressTimer, 1);
    timer_set(kScoreTimer, 10);
    timer_set(kOverrunTimer, 50);
}

void EndlessSpawner::on_timer(int n) {
    switch (n) {
        case kSpawnTimer: spawn_tick(); break;
        case kProgressTimer: progress_tick(); break;
        case kScoreTimer:
            rec1 = score_anime;
            rec2 = 0;
            rec3 = 0;
            globals().set("timeeeer", Value(double(timer)));
            timer_set(kScoreTimer, 10);
            break;
        case kOverrunTimer: overrun_tick(); break;
    }
}

void EndlessSpawner::spawn_tick() {
    Game& g = game();
    Random& rnd = g.random();
    tekup = 1;
    const double sx = rnd.choice(locx1, locx2);
    if (inactive != 0 || no_anim > kMostAlive) {
        timer_set(kSpawnTimer, rnd.real(60, 120));
        return;
    }
    const int phase = spawn_phase(timer);
    const SpawnPhase& p = phase_row(phase);
    // Many spawn ticks can fall in phase 9, progress 12000 to 13999; the exists test stops each of
    // them adding another air spawner.
    if (phase == kAirPhase && !g.exists(kinds::kAirSpawner)) g.create(x, y, kinds::kAirSpawner);
    if (p.difficulty > 0) hard_level = p.difficulty;
    timer_set(kSpawnTimer, rnd.real(p.every_min, p.every_max));
    // Only the first size entries of the list are filled; the zeros after them have no roster
    // type. A repeated number, like 188 in phase 10, is drawn more often.
    const int pick = int(rnd.integer(0, p.size - 1));
    g.create(sx, locy, roster_type(p.list[size_t(pick)]));
    // Reached only on a tick that spawned. In phase 3 it takes 14 alive and arms level 3, whose
    // reset mark is also 14.
    if (no_anim >= p.threshold) {
        anim_draw = 1;
        level_a = p.level;
    }
}

void EndlessSpawner::progress_tick() {
    Game& g = game();
    Instance* jet = inactive == 0 ? g.first(kinds::kPlayerJet) : nullptr;
    if (!jet) {
        timer_set(kProgressTimer, 5);
        return;
    }
    // Flying low, in reach of the ground fire, moves the run on six times as fast.
    const bool high = jet->y < kLowFlight;
    // Progress stands still while no unit is alive. Going from 1 past 1000 takes 200 high ticks of
    // 15, or 100 low ticks of 5.
    if (no_anim > 0) timer += high ? 5 : 10;
    timer_set(kProgressTimer, high ? 15 : 5);
}

void EndlessSpawner::overrun_tick() {
    Game& g = game();
    // Set again before the inactive test, so the countdown goes on from where it stood when play
    // resumes.
    timer_set(kOverrunTimer, 50);
    if (inactive != 0) return;
    if (anim_draw == 1) {
        --time_over;
        if (g.random().real(1) < kAlarmChance) {
            const int s = g.sound_index(kAlarmSound);
            if (s >= 0 && !g.audio().is_sound_playing(s))
                g.play_sound(kAlarmSound, false, kAlarmPriority, sound_vulom.number());
        }
        // Twenty armed ticks bring the count from 20 to 0, and it stays at or below that until the
        // reset underneath.
        if (time_over <= 0) {
            g.destroy_all(kinds::kPlayerJet);
        }
    }
    // Counted down first, reset after: a last tick still ends the jet even
    // when the live count has just fallen below the mark.
    if (level_a >= 1 && level_a <= int(kOverrunReset.size()) && no_anim < kOverrunReset[size_t(level_a - 1)]) {
        anim_draw = 0;
        time_over = kOverrunTicks;
    }
}

void EndlessSpawner::on_step() {
    rec1 = score_anime;
    anim_draw2 = anim_draw;
    anim_timer_over = time_over;
}

void EndlessSpawner::save_best() {
    if (!(rec1.number() > aa)) return;
    // rec1 holds the last run's score until the next reload, even a worse
    // one, so a run can beat it without beating the record: the file only
    // ever takes a better score.
    const auto kept = game().store().inspect(kBestScore);
    // With aa at 300 and 900 on file, a run of 500 passes the first test and stops here. A file
    // that does not load, or lacks the key, lets the score through.
    if (kept.status == FileStore::LoadStatus::Ok) {
        auto it = kept.map.find("Damage_su_24");
        if (it != kept.map.end() && !(rec1.number() > it->second.number())) return;
    }
    write_best_score(game().store(), {.score = rec1, .second = rec2, .third = rec3});
    // Saved once: a room end and a game end in the same breath write nothing more.
    aa = rec1.number();
}

void EndlessSpawner::fields(FieldVisitor& v) {
    v("timer", timer)("anim_draw", anim_draw)("time_over", time_over)("level_a", level_a)("aa", aa);
    v("locx1", locx1)("locx2", locx2)("locy", locy);
}

// ---- the air and missile-site spawners -------------------------------------------

void AirSpawner::on_timer(int n) {
    if (n != kTick) return;
    Game& g = game();
    Random& rnd = g.random();
    if (g.count(kinds::kFighters) < kMostJets) {
        const double sx = rnd.choice(0.0, g.room_width());
        g.create(sx, rnd.real(0, 375), roster_type(rnd.choice(213, 521)));
    }
    // Set again whether or not a jet was created; otherwise the first full sky would end the
    // spawning.
    timer_set(kTick, rnd.real(300, 1000));
}

void SiteSpawner::on_create() { timer_set(kTick, game().random().real(200, 1000)); }

void SiteSpawner::on_timer(int n) {
    if (n != kTick) return;
    Game& g = game();
    Random& rnd = g.random();
    // While a site stands, the tick creates nothing and only waits again.
    if (!g.exists(kinds::kSamSite)) g.create(rnd.choice(150.0, 216.0), 821, kinds::kSamSite);
    timer_set(kTick, rnd.real(500, 2000));
}

void register_endless_types() {
    auto& r = TypeRegistry::get();
    r.add<EndlessSpawner>(kinds::kEndlessSpawner).visible(false);
    // The fight, the flying and the results ask the shell whether the
    // endless battle is on.
    set_mode_controller(ModeController::Endless, kinds::kEndlessSpawner);
    r.add<AirSpawner>(kinds::kAirSpawner).visible(false);
    r.add<SiteSpawner>(kinds::kSiteSpawner).visible(false);
}

void register_endless_globals() {
    globals().add("anim_draw2", &anim_draw2);
    globals().add("anim_timer_over", &anim_timer_over);
}

}  // namespace sortie
