#pragma once
// Checking an uploaded base layout text before it is stored and handed to
// other players' games, which rebuild it piece by piece.

#include <string>
#include <string_view>

namespace sortie::server {

struct LayoutVerdict {
    bool ok = false;
    std::string reason;   // why it was refused, for the server's own log
    int level_city = 0;   // the base level points, recomputed from the catalogue
    long long price = 0;  // what the pieces cost in the editor
    int pieces = 0;
};

LayoutVerdict check_base_layout(std::string_view text);

}  // namespace sortie::server
