#pragma once

namespace sortie {

// The campaign's object types: level cards and their pieces, the list
// builders, the mode buttons, the total-stars counter and the rank insignia.
void register_campaign_types();
// Its globals, for the state dump. Safe to call more than once.
void register_campaign_globals();

}  // namespace sortie
