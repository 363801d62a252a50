/*
 * Gathers the campaign's registration calls into two entry points, one for object types and one
 * for globals, each passing the work on to the campaign's modules.
 */
#include "campaign/register.hpp"

#include "campaign/endless_modes.hpp"
#include "campaign/level_cards.hpp"
#include "campaign/loadout.hpp"
#include "campaign/map_select.hpp"
#include "campaign/mode_buttons.hpp"
#include "campaign/select_lists.hpp"
#include "campaign/story_cards.hpp"
#include "campaign/total_stars.hpp"
#include "campaign/tutorial.hpp"

namespace sortie {

void register_campaign_types() {
    register_level_card_types();
    register_select_list_types();
    register_mode_button_types();
    register_total_stars_types();
    register_endless_modes();
    register_story_types();
    register_tutorial_types();
    register_map_select_types();
}

void register_campaign_globals() {
    static bool done = false;
    if (done) return;
    // Set before the calls below, so any later call returns at once; register_campaign_types has
    // no such guard.
    done = true;
    register_level_card_globals();
    register_loadout_globals();
}

}  // namespace sortie
