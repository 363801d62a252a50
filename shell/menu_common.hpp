// What the menu objects share: the click, touches on an object's own
// picture, the tutorial stage, the settings record and the coin wallet
// written whole, and the menu fog that a menu tap clears.
#pragma once

#include <string_view>

#include "engine/backend.hpp"
#include "engine/instance.hpp"

namespace sortie {

class Game;

// Every sound of the menu starts at the sound volume sound_vulom.
SoundHandle play_at_sound_volume(Game& g, std::string_view name, bool loop = false);
SoundHandle play_click(Game& g);

// A point in room coordinates on the instance's mask box.
bool point_on(const Instance& i, double rx, double ry);
// Some touch point is held down on the instance.
bool held_on(const Instance& i);

// The not-enough-coins notice is the hangar's own: the hangar tells the
// shell its kind when it registers its types. Shows it at (x, y) unless one
// stands already; nothing while the hangar has not told it.
void set_coin_notice(Kind kind);
void show_coin_notice(Game& g, double x, double y);

// The gift battle's button is the campaign's own, and the daily gift of
// online play shows it with the gift: the campaign hands in what shows or
// hides it when it registers its types. Nothing while it has not.
using GiftBattleShow = void (*)(Game& g, bool available);
void set_gift_battle_show(GiftBattleShow show);
void offer_gift_battle(Game& g, bool available);

// The tutorial runs while its character stands in the menu.
bool tutorial_running(Game& g);
// While the tutorial runs at stage `from`, moves it to `to` and saves
// "tut.dat" at once.
void advance_tutorial(Game& g, double from, double to);

// "457_F4.dat" with all six settings as the globals hold them now.
bool save_settings(Game& g);

// The settings panel, with its controls, if one is open.
void close_settings_panel(Game& g);

// The menu fog object implements this; a tap on Play, Shop or Leaderboard
// stops its puffs for the rest of the visit.
class MenuFog {
public:
    virtual ~MenuFog() = default;
    virtual void remove_fog_emitter() = 0;
};
void remove_menu_fog(Game& g);

}  // namespace sortie
