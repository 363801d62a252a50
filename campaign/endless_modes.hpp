// The endless mode and the battles started without a level card.
#pragma once

namespace sortie {

// Their object types and globals. Safe to call more than once.
void register_endless_modes();

}  // namespace sortie
