// The editor's books and the state the base pieces share. The pieces keep
// the books as they are placed and deleted; the editor panel sets them to 0
// when an editor room starts.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

namespace sortie {

inline double save_item = 0;       // reserved coins: the prices of the pieces standing in the editor
inline double save_item_temp = 0;  // base credit: the stored base's value, as the edit loader rebuilt it
inline double levelup = 0;         // base level points, sent as "LevelCity"
inline double nmad_ok = 0;         // 1 while a symbol stands in the base

// The catalogue's tab flags: exactly one is 1 while an editor room runs.
inline double main_select = 0;
inline double def_select = 0;
inline double asset_select = 0;
inline double nmad_ass = 0;
inline double other_ass = 0;
inline double parchm_ass = 0;

// The piece last pressed or dragged in the editor, by instance id (0: none).
inline double selected_obj = 0;

// The editor's piece registry: instance id to the same id, walked in id
// order (the order the pieces were registered in). No value while dropped.
using PieceRegistry = std::map<std::int64_t, std::int64_t>;
inline std::optional<PieceRegistry> mpObjects;

// Registers the base's globals for the state dump (once).
void register_base_globals();

}  // namespace sortie
