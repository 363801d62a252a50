#include "app/register.hpp"

#include "app/demo.hpp"
#include "battlefield/register.hpp"
#include "battlefield/battlefield_globals.hpp"
#include "battlefield/targets_register.hpp"
#include "flight/flight_globals.hpp"
#include "flight/fx_register.hpp"
#include "flight/radar.hpp"
#include "flight/register.hpp"
#include "results/register.hpp"
#include "flight/weapon_buttons.hpp"
#include "shell/register.hpp"

namespace sortie {

void register_all_types() {
    register_demo_types();
    register_shell_types();
    register_shell_globals();
    register_battlefield_types();
    register_battlefield_globals();
    register_flight_types();
    register_flight_globals();
    register_radar_types();
    register_results_types();
    register_weapon_types();
    register_target_types();
    register_fx_types();
}

}  // namespace sortie
