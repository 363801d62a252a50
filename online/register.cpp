#include "online/register.hpp"

#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "shell/ads_controller.hpp"
#include "online/account.hpp"
#include "online/avatar_room.hpp"
#include "online/account_load.hpp"
#include "online/name_keyboard.hpp"
#include "online/online_globals.hpp"
#include "online/online_hub.hpp"
#include "online/profile_header.hpp"
#include "online/revenge_list.hpp"
#include "online/rival_search.hpp"
#include "online/war_launch.hpp"
#include "shell/online_pieces.hpp"
#include "shell/war_state.hpp"

namespace sortie {

namespace {
constexpr double kHeaderDepth = -400;  // the fade layer takes the level above
constexpr double kHubButtonDepth = -450;
constexpr double kPanelButtonDepth = -601;  // one level above the settings panel
constexpr double kVersusDepth = -1500;      // over the whole search room and the battle
constexpr double kGroundDepth = 100;
}  // namespace

void register_online_globals() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& reg = globals();
    reg.add("cite_creat_ok", &cite_creat_ok);
    reg.add("cite_creat_cite", &cite_creat_cite);
    reg.add("darajeh_user_id", &darajeh_user_id);
    reg.add("medal_defah", &medal_defah);
    reg.add("medal_attack", &medal_attack);
    reg.add("text", &text);
    reg.add("a_or_s", &a_or_s);
    register_war_globals();
}

void register_online_types() {
    auto& r = TypeRegistry::get();
    register_online_globals();
    // The account.
    // The mode rooms' own online button picture; this type takes over the
    // stand-in the campaign registers under the same name.
    r.add<OnlineButton>("next_online_step_ui").sprite("mode_online_sp").depth(kHubButtonDepth);
    r.add<AccountCheck>("rejster_cek").visible(false);
    r.add<RegistrationStep>("online_rej1").visible(false);
    r.add<NameButton>("object908").sprite("name_button_sp").depth(kHubButtonDepth);
    r.add<NameEntry>("backup_obj1").sprite("name_save_sp").depth(kHubButtonDepth);
    r.add<HubAccountStarter>("backup_obj").visible(false);
    r.add<AccountLoad>("load_data_user").visible(false);
    r.add<ProfileHeader>("draw_profile").depth(kHeaderDepth);
    r.add<HubPieces>("online_hub_pieces").visible(false);
    // The name keyboard and the rename.
    for (const auto& k : kCharKeys) r.add<CharKey>(k.type).sprite("key_sp").row(&k);
    r.add<BackspaceKey>("key_clear_obj").sprite("key_clear_sp");
    r.add<SetKey>("key_bozorg_obj").sprite("key_upper_sp").row(&kSetKeys[0]);
    r.add<SetKey>("key_kochak_obj").sprite("key_lower_sp").row(&kSetKeys[1]);
    r.add<ConfirmNameKey>("key_rej_obj").sprite("key_ok_sp");
    r.add<RenameButton>("bout_go_profile_raname").sprite("rename_button_sp").depth(kPanelButtonDepth);
    // The avatars.
    for (const auto& t : kAvatarTiles) r.add<AvatarTile>(t.type).sprite("profile_sprite").row(&t);
    r.add<AvatarTick>("teak_select_obj").sprite("avatar_tick_sp").depth(-10);
    r.add<AvatarUnlockButton>("coin_profile").sprite("unlock_button_sp").depth(-10);
    r.add<AvatarLockOverlay>("louk_image_pro").sprite("lock_overlay_sp").depth(-1000);
    r.add<AvatarButton>("bout_go_profile_image").sprite("avatar_button_sp").depth(kPanelButtonDepth);
    // The menus show these through the shell.
    set_online_piece(OnlinePiece::ProfileHeader, Kind::find("draw_profile"));
    set_online_piece(OnlinePiece::AccountLoad, Kind::find("load_data_user"));
    set_online_piece(OnlinePiece::AccountCheck, Kind::find("rejster_cek"));
    set_online_piece(OnlinePiece::RenameButton, Kind::find("bout_go_profile_raname"));
    set_online_piece(OnlinePiece::AvatarButton, Kind::find("bout_go_profile_image"));
    // Rivals and wars.
    r.add<HubRivalSearchButton>("serch_cite_obj").sprite("serch_sp_cite").depth(kHubButtonDepth);
    r.add<FindRivalButton>("Object990").sprite("find_rival_sp").depth(kHubButtonDepth);
    r.add<FriendWarButton>("button_warfrnd").sprite("friend_war_sp").depth(kHubButtonDepth);
    set_grant_object(GrantObject::FriendWarButton, Kind::find("button_warfrnd"));
    r.add<FriendVideoMark>("arownd_object1056").sprite("video_mark_sp").depth(kHubButtonDepth - 1);
    r.add<AttackButton>("button_serch").sprite("attack_button_sp").depth(kHubButtonDepth);
    r.add<VersusScreen>("draw_ui_playe_net").depth(kVersusDepth);
    r.add<WarExitGuard>("chik_exit_game").visible(false);
    r.add<RivalReset>("save_variabl_net").visible(false);
    r.add<SceneryGroundStrip>("online_groud1_obj").sprite("online_ground_sp").depth(kGroundDepth);
    r.add_plain("online_groud_bush").sprite("online_bush_sp");
    r.add_plain("online_groud_rock").sprite("online_rock_sp");
    r.add_plain("online_groud_barrel").sprite("online_barrel_sp");
    // The revenge list stands in the rival search beside the friend-war
    // button; the stickers come with a war's victory banner.
    register_online_revenge_types();
}

}  // namespace sortie
