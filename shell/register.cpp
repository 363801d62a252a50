#include "shell/register.hpp"

#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "shell/load_obj.hpp"
#include "shell/menu_scenery.hpp"
#include "shell/o_control.hpp"
#include "shell/room_look.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"
#include "shell/shell_globals.hpp"
#include "shell/startup.hpp"

namespace sortie {

void register_shell_types() {
    auto& r = TypeRegistry::get();
    r.add<RoomLook>("room_look").visible(false);
    r.add<LoadObj>("load_obj").visible(false);
    register_menu_scenery_types();
    r.add<OControl>("o_control").visible(false).persistent(true);
    r.add<ArowndObject>("arownd_object").sprite("free_coins_sp").depth(ArowndObject::kDepth);
    r.add<LogoSp1>("logo_sp1").sprite("logo_sp1");
    r.add<LoadObjSplash>("load_obj_splash").sprite("splash_sp");
    r.add<VersionGoogle>("version_google").visible(false);
    r.add<EnterntChik>("enternt_chik").visible(false);
    // In front of every other GUI drawing: it covers the wait.
    r.add<LoadPlase>("load_plase").depth(-100000);
}

void register_shell_globals() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& reg = globals();
    for (const auto& g : save_fed_globals()) reg.add(g.name, g.global);

#define G(g) {#g, &g}
    const std::pair<const char*, double*> resets[] = {
        G(a_tank_des), G(a_car_des), G(a_shipe_des), G(a_air_des),
        G(a_us_missle_des), G(a_truck_des), G(a_human_des), G(a_helecop_des),
        G(coin_give), G(no_anim), G(kado), G(bomb_fader), G(hilecopter_truee), G(stting_open),
        G(tekup), G(number_tikup), G(inactive), G(invent_view), G(hack_danger),
    };
#undef G
    for (auto [name, v] : resets) reg.add(name, v);
    reg.add("rev_coin", &rev_coin);
    reg.add("version_no", &version_no);
    reg.add("darajeh_on", &darajeh_on);
}

}  // namespace sortie
