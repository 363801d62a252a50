// Globals of online play that no save file feeds: what the account load
// learnt of the account, and the name keyboard's text.
#pragma once

#include <string>

namespace sortie {

// 1 once an answer with the account's record has arrived.
inline double cite_creat_ok = 0;
// 1 once the account has a stored base ("LevelCity" above 3).
inline double cite_creat_cite = 0;
// The account's rank insignia, medal counts, as the server last told them.
inline double darajeh_user_id = 0;
inline double medal_defah = 0;
inline double medal_attack = 0;

// The name being typed on the name keyboard, and its set (0 lower, 1 upper).
inline std::string text;
inline double a_or_s = 0;

// For the state dump. Safe to call more than once.
void register_online_globals();

}  // namespace sortie
