// What the player's ordnance does to the battlefield's targets: the rows this
// library adds to the tables combat's bombs, rockets, rounds and blasts start
// with the terrain alone, and its targets in the aimed weapons' lists.
#pragma once

namespace sortie {

void register_ordnance_targets();

}  // namespace sortie
