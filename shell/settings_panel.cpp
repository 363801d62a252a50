/*
 * Runs the pop-up panel as a set of separate instances that share the volume and flag globals. The
 * panel grows, then creates its controls from kPanelControls; each bar creates its own knob.
 * Switches and knobs write the globals and call save_settings, while bars and switch pictures read
 * them back on each step, so a change made by one control soon shows on the others. Positions are
 * worked out from panel_centre.
 */
#include "shell/settings_panel.hpp"

#include <algorithm>

#include "engine/game.hpp"
#include "shell/kinds.hpp"
#include "shell/menu_common.hpp"
#include "shell/room_routes.hpp"

namespace sortie {

namespace {

const PanelControlRow* control_row(std::string_view type) {
    for (const auto& r : kPanelControls)
        if (r.type == type) return &r;
    return nullptr;
}

Instance* panel(Game& g) { return g.first(kinds::kSettingsPanel); }

// Places a control by its row in kPanelControls; a type without a row stays where it is. With the
// panel at (400, 240), the close button lands at (588, 71).
void follow_panel(Instance& i) {
    const PanelControlRow* r = control_row(i.type_name());
    Point c = panel_centre(i.game());
    if (r) i.x = c.x + r->dx, i.y = c.y + r->dy;
}

// Exactly 0.1 still counts as off, so a knob dragged into the lowest tenth of the track turns its
// switch picture off although the volume is not 0.
bool volume_on(const VolumeRow& v) { return v.volume->number() > 0.1 + kEpsilon; }

}  // namespace

// The fallback is the same sum that the panel's on_step uses, so callers get a usable centre
// before the panel exists and after it has gone.
Point panel_centre(Game& g) {
    if (Instance* p = panel(g)) return {p->x, p->y};
    return {g.view(0).x + kPanelX, g.view(0).y + kPanelY};
}

// ---- the panel --------------------------------------------------------------------

void MainSettingsPanel::on_create() {
    stting_open = 1;
    image_xscale = image_yscale = 0;
    image_speed = 0;
    depth = kPanelDepth;
}

void MainSettingsPanel::on_step() {
    Game& g = game();
    // Full size takes two steps, 0 to 0.5 and then to 1, so the controls first appear on the
    // second.
    if (image_xscale < 1 - kEpsilon) image_xscale = image_yscale = std::min(1.0, image_xscale + kGrowStep);
    if (image_xscale > 0.9) {
        // A control that went missing comes back the next frame.
        for (const auto& r : kPanelControls)
            if (!g.exists(r.type)) g.create(x + r.dx, y + r.dy, r.type);
        // The rename and avatar buttons belong to online play; a build
        // without it opens the panel without them.
        for (OnlinePiece piece : kPanelOnlineButtons) {
            const Kind k = online_piece(piece);
            if (k.valid() && !g.exists(k)) g.create(x, y, k);
        }
    }
    x = g.view(0).x + kPanelX;
    y = g.view(0).y + kPanelY;
}

void MainSettingsPanel::on_touch(const TouchEvent& e) {
    if (e.type == TouchEvent::Type::Release) play_click(game());
}

void MainSettingsPanel::on_destroy() {
    Game& g = game();
    stting_open = 0;
    // The close button is skipped because its own touch handler destroys it.
    for (const auto& r : kPanelControls)
        if (r.type != kinds::kSettingsClose) g.destroy_all(r.type);
    for (auto k : kPanelKnobs) g.destroy_all(k);
    for (OnlinePiece piece : kPanelOnlineButtons) {
        const Kind k = online_piece(piece);
        if (k.valid()) g.destroy_all(k);
    }
}

// ---- switches ---------------------------------------------------------------------

void PanelSwitch::on_create() {
    image_speed = 0;
    depth = kControlDepth;
    image_index = shown();
}

void PanelSwitch::on_step() {
    follow_panel(*this);
    image_index = shown();
}

void PanelSwitch::on_touch(const TouchEvent& e) {
    if (e.type != TouchEvent::Type::Press) return;
    play_click(game());
    timer_set(kTimer, kFrames);  // a press within the wait starts it again
}

// The flip comes first so that both the picture and the saved record carry the new value.
void PanelSwitch::on_timer(int n) {
    if (n != kTimer) return;
    flip();
    image_index = shown();
    save_settings(game());
}

int VolumeSwitch::shown() const { return volume_on(type().data<VolumeRow>()) ? 1 : 0; }

// Switching on gives full volume, not the level held before: at 0.08 the switch shows off, and a
// press raises it to 1. The knob's x is stored as a room coordinate, not an offset from the panel,
// and VolumeKnob moves there on a later step.
void VolumeSwitch::flip() {
    const VolumeRow& v = type().data<VolumeRow>();
    double px = panel_centre(game()).x;
    if (shown() == 0) {
        *v.volume = 1;
        *v.knob_x = px + kSwitchOnKnob;
    } else {
        *v.volume = 0;
        *v.knob_x = px + kSwitchOffKnob;
    }
}

int FlagSwitch::shown() const { return approx_eq(type().data<FlagRow>().flag->number(), 0) ? 0 : 1; }

// Any value other than 0 shows as on, but a flip writes exactly 0 or 1.
void FlagSwitch::flip() { *type().data<FlagRow>().flag = shown() == 0 ? 1 : 0; }

// ---- bars and knobs ----------------------------------------------------------------

namespace {

const VolumeRow* volume_of_bar(std::string_view bar) {
    for (const auto& v : kVolumes)
        if (v.bar == bar) return &v;
    return nullptr;
}

const VolumeRow* volume_of_knob(std::string_view knob) {
    for (const auto& v : kVolumes)
        if (v.knob == knob) return &v;
    return nullptr;
}

}  // namespace

// Needs a type listed in kVolumes, as the row is used without a null check. The knob is created at
// the temporary spot, then follow_panel moves the bar alone to its place. That happens once:
// on_step changes only the width.
void VolumeBar::on_create() {
    Game& g = game();
    image_speed = 0;
    depth = kControlDepth;
    const VolumeRow* v = volume_of_bar(type_name());
    Point c = panel_centre(g);
    x = c.x + kTrackStart;
    y = c.y + v->creation_dy;
    if (!g.exists(v->knob)) g.create(x, y, v->knob);
    follow_panel(*this);
    image_xscale = v->volume->number();
}

void VolumeBar::on_step() { image_xscale = volume_of_bar(type_name())->volume->number(); }

void VolumeKnob::on_step() {
    Game& g = game();
    depth = kKnobDepth;
    if (g.room_name() != kMainMenuRoom) return;
    const VolumeRow* v = volume_of_knob(type_name());
    Instance* bar = g.first(v->bar);
    // Knobs have no row in kPanelControls, so their height comes from the bar.
    if (bar) y = bar->y;
    double start = panel_centre(g).x + kTrackStart, end = start + kTrackLength;
    // The last touch point reported, held or not: a finger resting on the
    // knob keeps it where it is.
    Point t = g.touch_room(g.last_touch());
    // With the panel's centre at 400 the track runs from 298 to 548, and a touch at 423 gives 125
    // / 250 = 0.5. The strict bounds keep a dragged volume between 0 and 1; the exact ends come
    // from the switch.
    if (point_on(*this, t.x, t.y) && t.x > start && t.x < end) {
        x = t.x;
        *v->volume = (x - start) / kTrackLength;
        if (bar) bar->image_xscale = v->volume->number();
        *v->knob_x = x;
        save_settings(g);
    } else {
        // Off the knob or the track, the stored position rules, which is how a switch flip moves
        // the knob.
        x = v->knob_x->number();
    }
}

// ---- close button ---------------------------------------------------------------------

void SettingsCloseButton::on_create() {
    depth = kControlDepth;
    image_speed = 0;
    timer_set(kPulseTimer, kPulseDelay);
}

void SettingsCloseButton::on_timer(int n) {
    if (n == kPulseTimer) pulsing = 1;
}

void SettingsCloseButton::on_step() {
    follow_panel(*this);
    if (!pulsing) return;
    // A fade from one end to the other takes 100 frames. Clamping before the turn keeps rounding
    // errors from adding up over many pulses.
    image_alpha += pulse_dir * kPulseStep;
    if (approx_le(image_alpha, 0)) image_alpha = 0, pulse_dir = 1;
    else if (approx_ge(image_alpha, 1)) image_alpha = 1, pulse_dir = -1;
}

void SettingsCloseButton::on_touch(const TouchEvent& e) {
    if (e.type != TouchEvent::Type::Press) return;
    Game& g = game();
    play_click(g);
    close_settings_panel(g);
    destroy();
}

void SettingsCloseButton::fields(FieldVisitor& v) { v("pulsing", pulsing)("pulse_dir", pulse_dir); }

}  // namespace sortie
