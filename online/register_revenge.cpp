#include "online/register_revenge.hpp"

#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "online/revenge_list.hpp"
#include "online/war_stickers.hpp"

namespace sortie {

namespace {
// The stickers stand in front of the victory banner they belong to.
constexpr double kStickerDepth = -1080;
constexpr double kRevengeDepth = -20;
}  // namespace

void register_online_revenge_types() {
    auto& r = TypeRegistry::get();
    for (const auto& row : kStickerRows) r.add<WarSticker>(row.type).sprite("sticker_sp").row(&row).depth(kStickerDepth);
    r.add<DrawSixItem>("draw_six_item").depth(kRevengeDepth);
    // A still picture; the list hit-tests it.
    r.add_plain("intgham_obj").sprite("intgham_sp").depth(kRevengeDepth - 1);
    static bool globals_done = false;
    if (!globals_done) {
        globals_done = true;
        globals().add("sticker_number_select", &sticker_number_select);
    }
}

}  // namespace sortie
