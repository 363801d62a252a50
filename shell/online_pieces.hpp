// What online play adds to the menus: the profile header, the account load
// and check, and the settings panel's rename and avatar buttons. They are
// online play's own, the top layer of the game: online tells the shell their
// kinds when it registers its types. A build without it shows none of them.
#pragma once

#include "engine/instance.hpp"

namespace sortie {

enum class OnlinePiece : int { ProfileHeader, AccountLoad, AccountCheck, RenameButton, AvatarButton };

void set_online_piece(OnlinePiece piece, Kind kind);
// The piece's kind; an invalid kind while online play has not told it.
Kind online_piece(OnlinePiece piece);

}  // namespace sortie
