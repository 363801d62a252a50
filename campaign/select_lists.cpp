/*
 * Turns a table row into a scrolling row of cards: a ListBuilder asks its row's function for card
 * names, creates the cards from left to right and hands their ids to the scroll list.
 */
#include "campaign/select_lists.hpp"

#include "campaign/level_cards.hpp"
#include "campaign/story_cards.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "shell/scroll_list.hpp"

namespace sortie {

std::string_view jet_level_card(int n) {
    const LevelCardRow* c = card_row(false, n);
    return c ? c->type : std::string_view{};
}

std::string_view heli_level_card(int n) {
    const LevelCardRow* c = card_row(true, n);
    return c ? c->type : std::string_view{};
}

std::string_view story_operation_card(int n) {
    return n >= 1 && n <= static_cast<int>(kOperations.size()) ? kOperations[n - 1].card : std::string_view{};
}

void ListBuilder::on_create() {
    const auto& r = type().data<ListBuilderRow>();
    Game& g = game();
    double cx = r.first_x;
    // Cards count from 1 and the first stands at first_x, so the three operations get x 105, 549
    // and 993. An empty name ends the row before count is reached.
    for (int n = 1; n <= r.count; ++n, cx += r.step) {
        const std::string_view card = r.card(n);
        if (card.empty()) break;
        // Each card takes its unlock test as it is made.
        Instance* i = g.layer(r.layer) ? g.create_on_layer(cx, r.first_y, r.layer, card)
                                       : g.create(cx, r.first_y, card);
        if (i) obj_list.push_back(i->id());
    }
    scroolable_horizontal_list_create(g, obj_list, g.room_width() - r.width, r.width, kListFriction,
                                      static_cast<int>(obj_list.size()));
}

void register_select_list_types() {
    auto& reg = TypeRegistry::get();
    // on_create reads this row back through type().data, so the pointer must lead into the static
    // table, not to a loop copy.
    for (const auto& row : kListBuilders) reg.add<ListBuilder>(row.type).visible(false).row(&row);
}

}  // namespace sortie
