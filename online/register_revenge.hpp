#pragma once

namespace sortie {

// The revenge list with its revenge buttons, and the war stickers.
void register_online_revenge_types();

}  // namespace sortie
