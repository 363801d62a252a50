/*
 * Runs the registration functions of the subsystems in turn. main calls it after the assets and
 * rooms have loaded and before the first room starts, so the types are known by name when that
 * room is started.
 */
#include "app/register.hpp"

#include "app/demo.hpp"
#include "base/base_register.hpp"
#include "battlefield/battlefield_globals.hpp"
#include "campaign/register.hpp"
#include "flight/flight_globals.hpp"
#include "flight/register.hpp"
#include "hangar/register.hpp"
#include "online/gifts.hpp"
#include "online/register.hpp"
#include "results/register.hpp"
#include "shell/register.hpp"

namespace sortie {

// A subsystem whose function is not called here stays unregistered, even though its code is linked
// in.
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
    register_base_types();
    register_online_types();
    register_online_gift_types();
}

}  // namespace sortie
