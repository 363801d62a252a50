#pragma once
// The server judges uploaded bases by the same catalogue the editor sells
// from (net/base_catalogue.hpp).

#include "net/base_catalogue.hpp"

namespace sortie::server {

using net::find_piece_kind;
using net::kBaseRoomHeight;
using net::kBaseRoomMargin;
using net::kBaseRoomWidth;
using net::kCatalogue;
using net::kCatalogueSize;
using net::kMaxLayoutLength;
using net::kMaxPieceScale;
using net::PieceFamily;
using net::PieceKind;

}  // namespace sortie::server
