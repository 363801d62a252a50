// Globals of the shell that no save file feeds.
#pragma once

namespace sortie {

// 1 once the version check found a build newer than this one; the online
// button then refuses to open the online hub.
inline double version_no = 0;

// The rank insignia's number (1..19), which the insignia sets when it shows;
// the game server gets it as "Minutes". 0 until an insignia has shown.
inline double darajeh_on = 0;

// Extra ammunition bought for the next run (in the hangar or a pre-battle
// room). The loadout file gets them on top of the aircraft's own; the
// loadout globals never do.
inline double number_bobm_temp = 0;     // bombs
inline double number_rackt_temp = 0;    // rockets
inline double number_hdraket_temp = 0;  // guided missiles
inline double number_bobm_kh_temp = 0;  // cluster bombs

// The number of this build, which the version check compares with the
// latest one the secondary web server names.
inline constexpr int kBuildNumber = 112;

}  // namespace sortie
