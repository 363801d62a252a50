#include "hangar/register.hpp"

#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "hangar/ammo_shop.hpp"
#include "hangar/buy_select.hpp"
#include "hangar/hangar_globals.hpp"
#include "hangar/coin_notice.hpp"
#include "hangar/panels.hpp"
#include "hangar/speed_buttons.hpp"
#include "hangar/upgrade_buttons.hpp"
#include "shell/menu_common.hpp"

namespace sortie {
namespace {

// Drawing order of the hangar, back to front.
constexpr double kLightDepth = 50;
constexpr double kPanelDepth = 10;
constexpr double kIconDepth = 0;
constexpr double kButtonDepth = -5;
constexpr double kSelectDepth = -6;
constexpr double kBackdropDepth = -7;
constexpr double kBuyDepth = -8;

struct IconType {
    const char* type;
    const char* sprite;
    CountIconRow row;
};
// clang-format off
const IconType kIcons[] = {
    {"bomb_obj_buy1",         "icon_bomb_sp",    {0,   15}},
    {"racet_obj_buy",         "icon_rocket_sp",  {-20, 12}},
    {"terbar_obj_buy1",       "icon_gun_sp",     {5,   20}},
    {"racket_hdaet_obj_buy1", "icon_guided_sp",  {0,   25}},
    {"bomb_khosh_obj_buy11",  "icon_cluster_sp", {0,   20}},
};
const std::pair<const char*, StarRow> kStars[] = {
    {"star1_bomb_obj",  {&image_alp_bomb}},
    {"star1_rackt_obj", {&image_alp_rakt}},
    {"star1_ter_obj",   {&image_alp_ter}},
    {"star1_khosh_obj", {&image_alp_khosh}},
    {"star1_hdaet_obj", {&image_alp_hdaet}},
    {"star1_shild_obj", {&image_alp_shild}},
    {"star1_full_obj",  {nullptr}},
};
const std::pair<const char*, ArrowRow> kArrows[] = {
    {"back_f_obj", {+1, 10, 0, false}},
    {"fro_f_obj1", {-1, 0, 10, true}},
};
const std::pair<const char*, SpeedRow> kSpeedButtons[] = {
    {"upgrade_speed_obj11",       {+1}},
    {"upgrade_speed_down_obj111", {-1}},
};
const char* const kAmmoSprites[] = {"ammo_guided_btn_sp", "ammo_cluster_btn_sp", "ammo_bomb_btn_sp", "ammo_rocket_btn_sp"};
// clang-format on

}  // namespace

void register_hangar_types() {
    auto& r = TypeRegistry::get();
    r.add<HangarStarter>("frosh_ui_obj").visible(false);
    for (const auto& a : kCatalogue) r.add<AircraftPanel>(a.panel).row(&a).sprite(a.picture).depth(kPanelDepth);
    r.add_plain("shadow_air_obj").sprite("shadow_air_sp").depth(kPanelDepth + 1);
    r.add<HangarArrow>(kArrows[0].first).row(&kArrows[0].second).sprite("arrow_next_sp").depth(kButtonDepth);
    r.add<HangarArrow>(kArrows[1].first).row(&kArrows[1].second).sprite("arrow_prev_sp").depth(kButtonDepth);
    r.add<PanelRebuilder>("creat_buy").visible(false);
    for (const auto& i : kIcons) r.add<CountIcon>(i.type).row(&i.row).sprite(i.sprite).depth(kIconDepth);
    for (const auto& s : kStars)
        r.add<StarIndicator>(s.first).row(&s.second).sprite(s.second.progress ? "star_kind_sp" : "star_full_sp");
    r.add<HangarLight>("light_object_buy").sprite("hangar_light_sp").depth(kLightDepth);

    r.add<AircraftBuyButton>("buy_obj11").sprite("btn_buy_sp").depth(kBuyDepth);
    r.add<AircraftSelectButton>("select_obj1").sprite("btn_select_sp").depth(kSelectDepth);
    r.add_plain("buy_bakground").sprite("buy_back_sp").depth(kBackdropDepth);
    r.add_plain("selsect1_bakground").sprite("select_back_sp").depth(kBackdropDepth);
    for (const auto& u : kUpgrades) r.add<UpgradeButton>(u.type).row(&u).sprite(u.sprite).depth(kButtonDepth);
    for (const auto& s : kSpeedButtons)
        r.add<SpeedButton>(s.first).row(&s.second).sprite(s.second.step > 0 ? "speed_up_sp" : "speed_down_sp");

    r.add<CoinNotice>("masage_coin").sprite("coin_notice_sp").depth(CoinNotice::kDepth);
    set_coin_notice(Kind::find("masage_coin"));  // the base and online play show it too
    r.add<NoticeUnderline>("line_mass_obj").sprite("line_mass_sp").depth(NoticeUnderline::kDepth);

    for (int k = 0; k < 4; ++k) r.add<AmmoBuyButton>(kAmmo[k].button).row(&kAmmo[k]).sprite(kAmmoSprites[k]);
    for (const auto& f : kAmmoFrames) r.add<AmmoFrame>(f.first).row(&f.second).sprite("ammo_frame_sp").depth(kPanelDepth);
    r.add<RocketFrame>("kadr_raket_obj111");
    register_hangar_globals();
}

void register_hangar_globals() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& reg = globals();
#define G(g) reg.add(#g, &g)
    G(number_air);
    G(sell);
    G(image_alp_bomb);
    G(image_alp_rakt);
    G(image_alp_ter);
    G(image_alp_khosh);
    G(image_alp_hdaet);
    G(image_alp_shild);
    G(number_hdraket_temp);
    G(number_bobm_kh_temp);
    G(number_bobm_temp);
    G(number_rackt_temp);
    G(co_hda);
    G(co_bom);
    G(co_bom_a);
    G(co_ract);
#undef G
}

}  // namespace sortie
