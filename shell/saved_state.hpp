// The game's shared memory: every global that the save files feed, and the
// per-mission values that the start-up loader puts back to 0.
//
// A global fed by a save file is a Value: a number, a text, or the no-value
// when its key is missing from the file. Readers test for the no-value where
// it matters (is_none()), and read numbers with number(), which gives 0 for
// the no-value: `coin1.number()`, `aircraft[8].speed_p.number()`.
//
// The families (eleven aircraft records, 87 level records) are arrays of one
// struct each; the names the game's documents use (speed_p_f313,
// level20_sub_score0, ...) are the names the state dump shows, and the
// tables in save_files.cpp say which slot each name is.
#pragma once

#include <array>

#include "engine/value.hpp"

namespace sortie {

// ---- coin wallet "172_uhh69.krj" -------------------------------------------
inline Value coin1;  // coin balance, always a number once loaded
inline Value coin2;  // wallet counter, written back beside the balance

// ---- mission loadout "457_q1.dat" ------------------------------------------
inline Value air_select1;     // carried along by every loadout writer
inline Value speed_p;         // flight speed
inline Value number_bomb1;    // bombs
inline Value number_racket1;  // rockets
inline Value number_terbar;   // gun rounds
inline Value number_hdraket;  // guided missiles
inline Value bomb_khosh;      // cluster bombs
inline Value joonn;           // hit points at the start of the mission

// ---- aircraft records (one file per aircraft index 0..10) ------------------
// The owned flag and the stats as bought and upgraded. aircraft[8].speed_p is
// speed_p_f313, aircraft[2].level_air is level_air_mer.
struct AircraftGlobals {
    Value level_air;  // owned flag: 1 owned, 0 not
    Value speed_p;
    Value number_bomb1;
    Value number_racket1;
    Value number_terbar;
    Value number_hdraket;
    Value bomb_khosh;
    Value joonn;
};
inline constexpr int kAircraftCount = 11;
inline std::array<AircraftGlobals, kAircraftCount> aircraft;

// ---- selected-aircraft record "457_q2rt.dat" -------------------------------
inline Value air_select;  // aircraft index of the selected aircraft

// ---- best-score record "457_qs0.dat" ---------------------------------------
inline Value rec1;  // best endless-mode score
inline Value rec2;  // companion numbers, written back beside the score
inline Value rec3;

// ---- settings record "457_F4.dat" ------------------------------------------
inline Value sound_vulom;     // sound-effect volume 0..1
inline Value music_vulom;     // music volume 0..1
inline Value sound_vulom_x;   // knob positions on their tracks
inline Value music_vulom_x;
inline Value target_visible;  // target marker switch
inline Value zoom_on_off;     // camera zoom switch

// ---- account and profile files ---------------------------------------------
inline Value user_idd;         // "usse.dat": user id on the game server, 0 = none
inline Value profile_name;     // "457_pro_name.dat": "" = no name yet
inline Value profile_avatar;   // "457_pro.dat": avatar number
inline Value profile_avatar2;  // "457_pro.dat": tick position on the avatar picker
inline Value profile_avatar3;
inline Value profile_name2;    // "457_pro_name2.dat": 1 once the extra avatars are unlocked

// ---- progress files ----------------------------------------------------------
inline Value tuto;        // "tut.dat": tutorial stage 0..7
inline Value hard_level;  // "hardd.dat": 1 easy, 2 hard, 3 very hard
inline Value pos_m;       // "pos.dat": number on the level card last played
inline Value sub_score;   // "pos23.dat": total stars
inline Value rrank;       // "rank.dat": 1 once the rate-the-game reward was given

// ---- files only the loader keeps ---------------------------------------------
inline Value reco;     // "rec.dat"
inline Value gift22;   // "gift1.dat"
inline Value pos_mh;   // "posh.dat"
inline Value arowndd;  // "arownd.dat"

// ---- level records (77 jet levels, 10 helicopter levels) ---------------------
// level[20].sub_score0 is level20_sub_score0, levelh[3].esy is levelh3_esy.
// Slot 0 stays unused so that the index is the level's own number.
struct LevelGlobals {
    Value esy;         // best stars on easy
    Value hard;        // best stars on hard
    Value vary_hard;   // best stars on very hard
    Value sub_score;   // level score, the sum of the three
    Value sub_score0;  // completion marker: 123 then the level number once won
};
inline constexpr int kJetLevels = 77;
inline constexpr int kHeliLevels = 10;
inline std::array<LevelGlobals, kJetLevels + 1> level;
inline std::array<LevelGlobals, kHeliLevels + 1> levelh;

// ---- story records -----------------------------------------------------------
inline Value arvand_win, arvand_num, arvand_gol;  // "arvand.dat"
inline Value bagdad_win, bagdad_num, bagdad_gol;  // "bagdad.dat"
inline Value oserak_win, oserak_num, oserak_gol;  // "oserak.dat"

// ---- per-mission values that every loader run puts back to 0 -----------------
// No file feeds these, so they are plain numbers.
inline double a_tank_des = 0;  // kill counters
inline double a_car_des = 0;
inline double a_shipe_des = 0;
inline double a_air_des = 0;
inline double a_us_missle_des = 0;
inline double a_truck_des = 0;
inline double a_human_des = 0;
inline double a_helecop_des = 0;
inline double coin_give = 0;         // mission earnings
inline double no_anim = 0;           // targets counter
inline double kado = 0;              // level reward
inline double bomb_fader = 0;        // second-big-bomb count
inline double hilecopter_truee = 0;  // 1 while the helicopter is the flown aircraft
inline double stting_open = 0;       // 1 while the settings panel is open

// ---- mission-start flags that load_obj puts back to 0 ------------------------
inline double tekup = 0;         // flight phase: 0 ground, 1 flight, 3 landing, 6 refuelling
inline double number_tikup = 0;  // landings in this mission
inline double inactive = 0;      // pause flag
inline double invent_view = 0;   // in-flight input guard
inline double hack_danger = 0;   // reward guard flag

}  // namespace sortie
