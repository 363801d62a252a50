/*
 * The header works in two stages: creation arms a timer, and when it fires the saved name, avatar
 * number, aircraft row and medal frames are read into fields and shared values. Drawing then uses
 * those results in each frame and opens no file itself. Coins, best score and medal counts come
 * from shared values at draw time, so their numbers follow changes without another timer run.
 * Until the timer fires, the field defaults show the first aircraft.
 */
#include "online/profile_header.hpp"

#include "engine/file_store.hpp"
#include "engine/game.hpp"
#include "online/online_globals.hpp"
#include "shell/rooms.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

namespace {

constexpr Color kCaptionColour{0xde, 0xc4, 0x8c};
constexpr double kAvatarXScale = 0.603, kAvatarYScale = 0.642;
constexpr const char* kBestLabel = "BEST";

std::string shown_number(double v) { return Value(v).text(); }

}  // namespace

int medal_cup_tier(double count) {
    if (count <= 25) return 0;
    if (count <= 50) return 1;
    if (count <= 80) return 2;
    return 3;
}

void DrawProfile::on_create() { timer_set(kReadTimer, kReadDelay); }

void DrawProfile::on_timer(int n) {
    if (n != kReadTimer) return;
    Game& g = game();
    // Without this file the name is left as it was. A file without the key gives an empty name,
    // which on_draw replaces with a default.
    if (g.store().exists("457_pro_name.dat")) {
        auto m = g.store().load("457_pro_name.dat").map;
        auto it = m.find("Damage_su_24");
        profile_name = it == m.end() ? Value("") : Value(it->second.text());
    }
    // Unset values become 0 before number() is called on them here and in on_draw.
    for (Value* v : {&air_select, &rec1, &coin1})
        if (v->is_none()) *v = 0;
    auto av = g.store().load("457_pro.dat").map;
    auto it = av.find("Damage_su_24");
    a = it == av.end() ? 0 : it->second.number();
    const double sel = air_select.number();
    // Only a whole number from 0 to 10 picks a table row: 3 selects the fourth aircraft, while 2.5
    // or 11 keeps the caption, picture and scale already held. The range is tested before the
    // cast.
    if (sel >= 0 && sel <= 10 && sel == static_cast<int>(sel)) {
        const auto& r = kHeaderAircraft[static_cast<int>(sel)];
        temp_a1 = r.caption, temp_a2 = r.sprite, size = r.scale;
    }
    defah = medal_cup_tier(medal_defah);
    atta = medal_cup_tier(medal_attack);
}

void DrawProfile::on_draw() {
    Game& g = game();
    const double vx = g.view(0).x, vy = g.view(0).y;
    g.alpha = 1;
    g.draw_sprite_ext(g.sprite_index("profile_strip_sp"), 0, vx, vy, 1, 1, 0, colors::white, 1);
    // An avatar number outside the pictures shows the first one.
    const int frames = 74;
    const double frame = a >= 0 && a < frames ? a : 0;
    g.draw_sprite_ext(g.sprite_index("profile_sprite"), frame, vx + 8, vy + 5, kAvatarXScale, kAvatarYScale, 0,
                      colors::white, 1);

    g.font = g.font_index("coin_draw_butt1");
    g.colour = kCaptionColour;
    g.halign = HAlign::Center;
    g.valign = VAlign::Top;
    g.draw_text(vx + 450, vy + 4, temp_a1);
    // The two scales multiply: a table scale of 0.6 is drawn at 0.18, and 0.2 at 0.06.
    g.draw_sprite_ext(g.sprite_index(temp_a2), 0, vx + 450, vy + 52, size * kPictureScale, size * kPictureScale, 0,
                      kCaptionColour, 1);

    if (g.room_name() == kMainMenuRoom) {
        g.halign = HAlign::Left;
        g.valign = VAlign::Middle;
        g.colour = colors::white;
        g.draw_sprite(g.sprite_index("cup_def_sp771"), defah, vx + 26, vy + 412);
        g.draw_text(vx + 48, vy + 412, shown_number(medal_defah));
        g.draw_sprite(g.sprite_index("attack_mdal_sp"), atta, vx + 116, vy + 412);
        g.draw_text(vx + 138, vy + 412, shown_number(medal_attack));
    }

    g.font = g.font_index("font_draw_pro");
    g.colour = colors::white;
    g.halign = HAlign::Left;
    g.valign = VAlign::Middle;
    const std::string name = profile_name.text();
    g.draw_text(vx + 78, vy + 24, name.empty() ? "pilot 1" : name);
    g.halign = HAlign::Right;
    g.colour = Color{0xf2, 0xc1, 0x4e};
    g.draw_text(vx + 738, vy + 18, shown_number(coin1.number()));
    g.colour = colors::white;
    const std::string best = shown_number(rec1.number());
    g.draw_text(vx + 738, vy + 46, best);
    // The best score is named, so it is not read as the campaign's stars.
    g.colour = kCaptionColour;
    // Right alignment is still on, so the number fills the space left of x 738 and the label ends
    // 6 px before it. With a number 40 px wide, the number starts at 698 and the label ends at
    // 692.
    g.draw_text(vx + 732 - g.text_width(best), vy + 46, kBestLabel);
    g.colour = colors::white;
    g.halign = HAlign::Left;
    g.valign = VAlign::Top;
}

void DrawProfile::fields(FieldVisitor& v) {
    v("a", a);
    v("temp_a1", temp_a1);
    v("temp_a2", temp_a2);
    v("size", size);
    v("defah", defah);
    v("atta", atta);
}

}  // namespace sortie
