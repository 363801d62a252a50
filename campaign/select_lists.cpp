#include "campaign/select_lists.hpp"

#include "campaign/level_cards.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "shell/scroll_list.hpp"

namespace sortie {

void ListBuilder::on_create() {
    const auto& r = type().data<ListBuilderRow>();
    Game& g = game();
    double cx = r.first_x;
    for (int n = 1; n <= r.count; ++n, cx += r.step) {
        const LevelCardRow* card = card_row(r.heli, n);
        if (!card) break;
        // Each card takes its unlock test as it is made.
        Instance* i = g.layer(r.layer) ? g.create_on_layer(cx, r.first_y, r.layer, card->type)
                                       : g.create(cx, r.first_y, card->type);
        if (i) obj_list.push_back(i->id());
    }
    scroolable_horizontal_list_create(g, obj_list, g.room_width() - r.width, r.width, kListFriction,
                                      static_cast<int>(obj_list.size()));
}

void register_select_list_types() {
    auto& reg = TypeRegistry::get();
    for (const auto& row : kListBuilders) reg.add<ListBuilder>(row.type).visible(false).row(&row);
}

}  // namespace sortie
