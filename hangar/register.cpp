/*
 * Fills the type registry with the hangar's object types, and the globals list with the variables
 * its state dump names. A class that serves several objects, such as the arrows, the stars or the
 * upgrade buttons, is registered once per table row, and each type is handed the address of its
 * row for its instances to read back. The tables stand at namespace scope so that those addresses
 * stay valid for the whole run. Registering the types registers the globals too, and that second
 * step can also be called alone.
 */
#include "hangar/register.hpp"

#include <string_view>

#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "hangar/ammo_shop.hpp"
#include "hangar/buy_select.hpp"
#include "hangar/coin_notice.hpp"
#include "hangar/hangar_globals.hpp"
#include "hangar/kinds.hpp"
#include "hangar/panels.hpp"
#include "hangar/speed_buttons.hpp"
#include "hangar/upgrade_buttons.hpp"
#include "shell/menu_common.hpp"

namespace sortie {
namespace {

// Drawing order of the hangar, back to front.
constexpr double kLightDepth = 50;
// A larger depth lies further back. The aircraft's shadow is registered at kPanelDepth + 1, so at
// 11 it falls behind the panel at 10 but stays in front of the lights at 50.
constexpr double kPanelDepth = 10;
constexpr double kIconDepth = 0;
constexpr double kButtonDepth = -5;
constexpr double kSelectDepth = -6;
constexpr double kBackdropDepth = -7;
constexpr double kBuyDepth = -8;

struct IconType {
    std::string_view type;
    const char* sprite;
    CountIconRow row;
};
// clang-format off
const IconType kIcons[] = {
    {kinds::kBombCountIcon,    "icon_bomb_sp",    {0,   15}},
    {kinds::kRocketCountIcon,  "icon_rocket_sp",  {-20, 12}},
    {kinds::kGunCountIcon,     "icon_gun_sp",     {5,   20}},
    {kinds::kGuidedCountIcon,  "icon_guided_sp",  {0,   25}},
    {kinds::kClusterCountIcon, "icon_cluster_sp", {0,   20}},
};
// Each row holds the address of a progress global, which ties the indicator to the variable and
// not to its value at registration. The null row also gets a different sprite when the types are
// added.
const std::pair<std::string_view, StarRow> kStars[] = {
    {kinds::kBombStars,    {&image_alp_bomb}},
    {kinds::kRocketStars,  {&image_alp_rakt}},
    {kinds::kGunStars,     {&image_alp_ter}},
    {kinds::kClusterStars, {&image_alp_khosh}},
    {kinds::kGuidedStars,  {&image_alp_hdaet}},
    {kinds::kHealthStars,  {&image_alp_shild}},
    {kinds::kMeanStars,    {nullptr}},
};
// At index 10, the last of eleven aircraft, the next arrow goes to 0, and at 0 the previous arrow
// goes to 10. These ends are written out by hand, so a change in the catalogue's length must be
// made in both rows.
const std::pair<std::string_view, ArrowRow> kArrows[] = {
    {kinds::kNextArrow,     {+1, 10, 0, false}},
    {kinds::kPreviousArrow, {-1, 0, 10, true}},
};
const std::pair<std::string_view, SpeedRow> kSpeedButtons[] = {
    {kinds::kSpeedUpButton,   {+1}},
    {kinds::kSpeedDownButton, {-1}},
};
// Matched to kAmmo by position, not by name: reordering either list alone would put the wrong
// picture on a button.
const char* const kAmmoSprites[] = {"ammo_guided_btn_sp", "ammo_cluster_btn_sp", "ammo_bomb_btn_sp", "ammo_rocket_btn_sp"};
// clang-format on

}  // namespace

void register_hangar_types() {
    auto& r = TypeRegistry::get();
    r.add<HangarStarter>(kinds::kHangarStarter).visible(false);
    for (const auto& a : kCatalogue) r.add<AircraftPanel>(a.panel).row(&a).sprite(a.picture).depth(kPanelDepth);
    r.add_plain(kinds::kAircraftShadow).sprite("shadow_air_sp").depth(kPanelDepth + 1);
    r.add<HangarArrow>(kArrows[0].first).row(&kArrows[0].second).sprite("arrow_next_sp").depth(kButtonDepth);
    r.add<HangarArrow>(kArrows[1].first).row(&kArrows[1].second).sprite("arrow_prev_sp").depth(kButtonDepth);
    r.add<PanelRebuilder>(kinds::kPanelRebuilder).visible(false);
    for (const auto& i : kIcons) r.add<CountIcon>(i.type).row(&i.row).sprite(i.sprite).depth(kIconDepth);
    for (const auto& s : kStars)
        r.add<StarIndicator>(s.first).row(&s.second).sprite(s.second.progress ? "star_kind_sp" : "star_full_sp");
    r.add<HangarLight>(kinds::kHangarLight).sprite("hangar_light_sp").depth(kLightDepth);

    r.add<AircraftBuyButton>(kinds::kAircraftBuyButton).sprite("btn_buy_sp").depth(kBuyDepth);
    r.add<AircraftSelectButton>(kinds::kAircraftSelectButton).sprite("btn_select_sp").depth(kSelectDepth);
    r.add_plain(kinds::kBuyBackdrop).sprite("buy_back_sp").depth(kBackdropDepth);
    r.add_plain(kinds::kSelectBackdrop).sprite("select_back_sp").depth(kBackdropDepth);
    for (const auto& u : kUpgrades) r.add<UpgradeButton>(u.type).row(&u).sprite(u.sprite).depth(kButtonDepth);
    // No depth is given here because SpeedButton::on_create sets its own, -1. The sprite follows
    // the sign of the step, so the order of the rows does not matter.
    for (const auto& s : kSpeedButtons)
        r.add<SpeedButton>(s.first).row(&s.second).sprite(s.second.step > 0 ? "speed_up_sp" : "speed_down_sp");

    r.add<CoinNotice>(kinds::kCoinNotice).sprite("coin_notice_sp").depth(CoinNotice::kDepth);
    set_coin_notice(kinds::kCoinNotice);  // the base and online play show it too
    r.add<NoticeUnderline>(kinds::kNoticeUnderline).sprite("line_mass_sp").depth(NoticeUnderline::kDepth);

    for (int k = 0; k < 4; ++k) r.add<AmmoBuyButton>(kAmmo[k].button).row(&kAmmo[k]).sprite(kAmmoSprites[k]);
    for (const auto& f : kAmmoFrames) r.add<AmmoFrame>(f.first).row(&f.second).sprite("ammo_frame_sp").depth(kPanelDepth);
    r.add<RocketFrame>(kinds::kRocketAmmoFrame);
    register_hangar_globals();
}

// The flag lets the first call through and turns later ones away, so no name is added twice when
// this is called both directly and by register_hangar_types.
void register_hangar_globals() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& reg = globals();
// The dump name is the variable's own spelling, so renaming a variable here also renames its entry
// in the dump.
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
