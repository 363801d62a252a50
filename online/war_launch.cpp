#include "online/war_launch.hpp"

#include <algorithm>
#include <cmath>

#include "base/base_layout.hpp"
#include "engine/game.hpp"
#include "flight/flight_globals.hpp"
#include "flight/flight_hud.hpp"
#include "flight/kinds.hpp"
#include "flight/player_jet.hpp"
#include "net/base_layout_text.hpp"
#include "online/kinds.hpp"
#include "online/online_globals.hpp"
#include "online/reply_fields.hpp"
#include "online/rival_search.hpp"
#include "shell/menu_common.hpp"
#include "shell/saved_state.hpp"
#include "shell/shared_helpers.hpp"
#include "shell/war_state.hpp"

namespace sortie {

namespace {

constexpr std::size_t kMaxWarId = 64;
constexpr double kFullClockTargets = 20;  // a base this large gets the two-minute clock
constexpr int kShortClockSeconds = 40;
constexpr int kEmblemSteps = 5;
constexpr double kEmblemSmallest = 0.6;

int frames_of(Game& g, int sprite) {
    const SpriteInfo* s = g.assets().sprite(sprite);
    return s ? s->frames : 0;
}

void draw_pilot(Game& g, double x, double y, const Value& avatar, const Value& insignia, const std::string& name) {
    const int face = g.sprite_index("profile_sprite");
    const double a = avatar.number();
    if (face >= 0 && a >= 0 && a < frames_of(g, face))
        g.draw_sprite_ext(face, a, x - 60, y, 1.2, 1.2, 0, colors::white, 1);
    const int rank = g.sprite_index("rank_insignia_sp");
    const double d = insignia.number();
    if (rank >= 0 && d >= 0 && d < frames_of(g, rank)) g.draw_sprite(rank, d, x + 100, y + 60);
    g.font = g.font_index("font_draw_pro");
    g.halign = HAlign::Center;
    g.valign = VAlign::Top;
    sc_print(g, x, y + 128, name, colors::white, 1, colors::black, 1, 0, 1);
    g.halign = HAlign::Left;
}

std::string text_of(const Value& v) {
    if (v.is_text()) return v.text();
    return v.is_none() ? std::string() : v.text();
}

}  // namespace

// ---- the versus screen --------------------------------------------------------

void VersusScreen::on_create() {
    Game& g = game();
    persistent = true;
    str = cite_save_load.is_text() ? cite_save_load.text() : std::string();
    // This war has no identifier until its own start is answered; an old
    // one would report this war's result against another war.
    user_war_id = 0;
    inactive = 1;
    // A base no game can rebuild is no war: it is never registered.
    if (!net::read_layout(str).ok) return call_off();
    startp = send_request(g, "StartWar", {{"UserIdAttacker", user_idd}, {"UserIdDefender", user_id_attaker}});
    play_at_sound_volume(g, "soundscrate_metal");
    timer_set(kSecondTimer, kRoomSpeed);
    timer_set(kStepTimer, 10);
}

void VersusScreen::on_step() {
    Game& g = game();
    if (!ok && g.room_name() == kWarRoom) build_base();
    if (!play) {
        if (y_up < 0) {
            y_up += kCloseSpeed;
        } else {
            y_up = 0;
            lok = 1;
            if (!so) {
                so = 1;
                play_at_sound_volume(g, "soundscrate_robotspring");
            }
        }
        if (y_down > kBottomClosed) y_down -= kCloseSpeed;
        inactive = 1;
        return;
    }
    if (!opened_sound) {
        opened_sound = 1;
        play_at_sound_volume(g, "soundscrate_metal");
    }
    sp = 0, emblem_frame = 0, lok = 0;
    inactive = 0;
    y_up = std::max(kTopOpen, y_up - kOpenSpeed);
    y_down += kOpenSpeed;
    if (y_down >= kBottomOpen) destroy();
}

void VersusScreen::on_timer(int n) {
    if (n == kStepTimer) {
        timer_set(kStepTimer, 10);
        ten_frames();
    } else if (n == kSecondTimer) {
        timer_set(kSecondTimer, kRoomSpeed);
        second();
    }
}

void VersusScreen::ten_frames() {
    if (!lok) return;
    Game& g = game();
    p += 1;
    if (p == 1) {
        // The pieces' and the jet's pictures, while the panels cover the
        // screen; the switch waits for them.
        if (g.preload("base") && g.preload("flight")) g.goto_room(kWarRoom);
        else return give_up();
    }
    if (p <= kEmblemSteps) emblem_scale = kEmblemSmallest + (1 - kEmblemSmallest) * p / kEmblemSteps;
    else emblem_shown = 0;
}

void VersusScreen::second() {
    if (!lok) return;
    sp += 1;
    emblem_frame = 1;
    play_at_sound_volume(game(), "time_beeb_sound");
    if (sp >= kCountdown && ok && !play) start_attack();
}

void VersusScreen::build_base() {
    Game& g = game();
    ok = 1;
    // The targets counter counts this base's pieces alone.
    no_anim = 0;
    base_ok = rebuild_base(g, str, false).ok ? 1 : 0;
}

void VersusScreen::start_attack() {
    Game& g = game();
    // The clock grades the targets left against those counted: a base that
    // counts nothing would be three stars at once.
    if (!base_ok || no_anim <= 0) return call_off();
    play = 1;
    if (g.exists(kinds::kPlayerJet)) return;
    if (auto* clock = g.first_as<FlightHud>(kinds::kFlightHud)) {
        clock->timer_set(FlightHud::kClock, kRoomSpeed);
        clock->animq = no_anim;
        if (no_anim >= kFullClockTargets) {
            clock->m = 2;
        } else {
            clock->m = 1;
            clock->s = kShortClockSeconds;
        }
    }
    g.random().seed(g.random().draw_seed());
    const double x = 500 + g.random().real(std::max(0.0, g.room_width() - 1000));
    const double y = 100 + g.random().real(250);
    g.create(x, y, kinds::kPlayerJet);
}

void VersusScreen::give_up() {
    // Without the pictures the war cannot be flown: the panels open on the
    // search room again, with the rival still loaded and a new attack button.
    Game& g = game();
    inactive = 0;
    if (!g.exists(kinds::kRivalAttackButton)) g.create(xstart, ystart, kinds::kRivalAttackButton);
    destroy();
}

void VersusScreen::call_off() {
    // No medal and no stake either way: the war is never reported (the
    // server closes a war left open), the rival is cleared and the player is
    // back in the search room.
    Game& g = game();
    g.dialogs().message(std::string(kMsgNoWarBase));
    startp = kNoRequest;
    user_war_id = 0;
    clear_current_rival();
    inactive = 0;
    if (g.room_name() != kSearchRoom) g.goto_room(kSearchRoom);
    destroy();
}

void VersusScreen::on_async(const AsyncEvent& e) {
    if (e.kind != AsyncEvent::Kind::Http || startp == kNoRequest) return;
    auto id = e.data.find("id");
    if (id == e.data.end() || id->second.number() != startp) return;
    const int kept = startp;
    startp = kNoRequest;
    auto status = e.data.find("status");
    auto result = e.data.find("result");
    const std::string body = result == e.data.end() ? std::string() : result->second.text();
    if (status == e.data.end() || status->second.number() != 0 || body.empty() || body == "IOException") {
        game().dialogs().message(std::string(kMsgInternetDown));
        return;
    }
    // The war goes on whatever came back; only a proper identifier is kept.
    auto rows = answered_rows(e, kept, "StartWar");
    if (!rows) return;
    auto war = row_text(row0_field(*rows, "War_ID"), kMaxWarId);
    if (war && !war->empty()) user_war_id = *war;
}

void VersusScreen::on_draw_gui() {
    Game& g = game();
    g.draw_sprite(g.sprite_index("versus_top_sp"), 0, 0, y_up);
    g.draw_sprite(g.sprite_index("versus_bottom_sp"), 0, 0, y_down);
    const int count = g.sprite_index("versus_count_sp");
    if (lok && count >= 0 && sp < frames_of(g, count)) g.draw_sprite(count, sp, 450, 252);
    if (emblem_shown)
        g.draw_sprite_ext(g.sprite_index("versus_emblem_sp"), emblem_frame, 450, y_up + 150, emblem_scale,
                          emblem_scale, 0, colors::white, 1);
    // The faces ride on the top panel.
    draw_pilot(g, 170, y_up + 60, avartar_id_attaker, darajeh_attaker, text_of(name_attaker));
    draw_pilot(g, 730, y_up + 60, profile_avatar, Value(darajeh_user_id), text_of(profile_name));
}

void VersusScreen::fields(FieldVisitor& v) {
    v("y_up", y_up)("y_down", y_down)("lok", lok)("sp", sp)("p", p)("ok", ok)("play", play);
    v("str", str)("startp", startp)("so", so)("emblem_scale", emblem_scale)("emblem_frame", emblem_frame);
}

// ---- the end of a war when the game closes -----------------------------------

void end_war_on_quit(Game& g) {
    if (g.room_name() != kWarRoom) return;
    // A victory on the screen is the war's result, though its continue tap
    // was not made: the banner reports and pays it at the game's end, as the
    // tap would have, and it is never taken back here as a loss.
    const auto won = globals().get("war_won_pending");
    if (won && won->number() != 0) return;
    end_current_war(g, WarEnd::Lost, padash_gameover);
}

void WarExitGuard::on_game_end() { end_war_on_quit(game()); }

void RivalReset::on_create() {
    clear_current_rival();
    user_war_id = 0;
}

// ---- the ground strip ------------------------------------------------------------

void SceneryGroundStrip::on_create() {
    Game& g = game();
    auto place = [&] {
        const auto pick = static_cast<std::size_t>(g.random().real(static_cast<double>(kGroundDecorations.size())));
        const Kind k(kGroundDecorations[std::min(pick, kGroundDecorations.size() - 1)]);
        const double dx = x + g.random().real(kWidth), dy = y + g.random().real(kHeight);
        // The last strip runs past the room's right edge: nothing is strewn
        // where no player can see it.
        if (dx > g.room_width()) return;
        Instance* d = g.create(dx, dy, k);
        if (d) d->depth = depth - 1;
    };
    place();
    for (int i = 1; i <= kMostDecorations - 1 && i <= g.random().real(kMostDecorations); ++i) place();
}

}  // namespace sortie
