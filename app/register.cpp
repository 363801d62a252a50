#include "app/register.hpp"

#include "app/demo.hpp"
#include "base/base_register.hpp"
#include "base/catalogue_slots.hpp"
#include "base/catalogue_tabs.hpp"
#include "base/defences.hpp"
#include "base/piece_common.hpp"
#include "battlefield/battlefield_globals.hpp"
#include "campaign/register.hpp"
#include "flight/flight_globals.hpp"
#include "flight/register.hpp"
#include "hangar/register.hpp"
#include "online/register.hpp"
#include "online/register_gifts.hpp"
#include "results/register.hpp"
#include "shell/register.hpp"

namespace sortie {

void register_all_types() {
    register_demo_types();
    register_shell_types();
    register_shell_globals();
    register_battlefield_globals();
    register_flight_types();  // with the battlefield types the jet meets
    register_flight_globals();
    register_results_types();
    register_campaign_types();
    register_campaign_globals();
    register_hangar_types();
    register_base_editor_types();
    register_piece_types();
    register_defences_and_scenery();
    register_tab_types();
    register_slot_types();
    register_online_types();
    register_online_gift_types();
}

}  // namespace sortie
