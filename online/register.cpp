/*
 * Ties the names of online play's objects to their classes and sets their starting sprite, depth
 * and visibility. The shared variables are registered first, then the types group by group, from
 * the account to rivals and wars. Some kinds are also handed to the shell, which can then refer to
 * them by role. A smaller depth is drawn in front, so the depth constants together fix what covers
 * what.
 */
#include "online/register.hpp"

#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "online/account.hpp"
#include "online/account_load.hpp"
#include "online/avatar_room.hpp"
#include "online/kinds.hpp"
#include "online/name_keyboard.hpp"
#include "online/online_globals.hpp"
#include "online/online_hub.hpp"
#include "online/profile_header.hpp"
#include "online/revenge_list.hpp"
#include "online/rival_search.hpp"
#include "online/war_launch.hpp"
#include "shell/ads_controller.hpp"
#include "shell/online_pieces.hpp"
#include "shell/war_state.hpp"

namespace sortie {

namespace {
// At -400 the header lies behind the hub buttons at -450, and those lie behind the panel buttons
// at -601.
constexpr double kHeaderDepth = -400;  // the fade layer takes the level above
constexpr double kHubButtonDepth = -450;
constexpr double kPanelButtonDepth = -601;  // one level above the settings panel
constexpr double kVersusDepth = -1500;      // over the whole search room and the battle
constexpr double kGroundDepth = 100;
}  // namespace

// Gives the registry the name and address of each shared variable. The static flag makes later
// calls return at once, and this covers register_war_globals as well.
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
    // The mode room's way into the hub, beside the campaign's mode buttons.
    r.add<OnlineButton>(kinds::kOnlineButton).sprite("mode_online_sp").depth(kHubButtonDepth);
    // This type and the other hidden ones get no sprite here; they do their work without being
    // drawn.
    r.add<AccountCheck>(kinds::kAccountCheck).visible(false);
    r.add<RegistrationStep>(kinds::kRegistrationStep).visible(false);
    r.add<NameButton>(kinds::kNameButton).sprite("name_button_sp").depth(kHubButtonDepth);
    r.add<NameEntry>(kinds::kNameEntry).sprite("name_save_sp").depth(kHubButtonDepth);
    r.add<HubAccountStarter>(kinds::kHubAccountStarter).visible(false);
    r.add<AccountLoad>(kinds::kAccountLoad).visible(false);
    // No sprite is set because ProfileHeader::on_draw paints the strip and everything on it.
    r.add<ProfileHeader>(kinds::kProfileHeader).depth(kHeaderDepth);
    r.add<HubPieces>(kinds::kHubPieceSetter).visible(false);
    // The name keyboard and the rename.
    for (const auto& k : kCharKeys) r.add<CharKey>(k.type).sprite("key_sp").row(&k);
    r.add<BackspaceKey>(kinds::kBackspaceKey).sprite("key_clear_sp");
    // One class serves both case keys, and the row alone tells them apart: entry 0 for upper case
    // and entry 1 for lower case. The registry receives the row's address, so the table has to
    // outlive the types.
    r.add<SetKey>(kinds::kUpperCaseKey).sprite("key_upper_sp").row(&kSetKeys[0]);
    r.add<SetKey>(kinds::kLowerCaseKey).sprite("key_lower_sp").row(&kSetKeys[1]);
    r.add<ConfirmNameKey>(kinds::kConfirmNameKey).sprite("key_ok_sp");
    r.add<RenameButton>(kinds::kRenameButton).sprite("rename_button_sp").depth(kPanelButtonDepth);
    // The avatars.
    for (const auto& t : kAvatarTiles) r.add<AvatarTile>(t.type).sprite("profile_sprite").row(&t);
    r.add<AvatarTick>(kinds::kAvatarTick).sprite("avatar_tick_sp").depth(-10);
    r.add<AvatarUnlockButton>(kinds::kAvatarUnlockButton).sprite("unlock_button_sp").depth(-10);
    // The lock overlay at -1000 lies in front of the tick and the unlock button, both at -10.
    r.add<AvatarLockOverlay>(kinds::kAvatarLockOverlay).sprite("lock_overlay_sp").depth(-1000);
    r.add<AvatarButton>(kinds::kAvatarButton).sprite("avatar_button_sp").depth(kPanelButtonDepth);
    // The menus show these through the shell.
    set_online_piece(OnlinePiece::ProfileHeader, kinds::kProfileHeader);
    // Each role is matched with a kind added above. Renaming a kind through its constant keeps
    // both sides in step, while a kind that is no longer added here must also lose its role.
    set_online_piece(OnlinePiece::AccountLoad, kinds::kAccountLoad);
    set_online_piece(OnlinePiece::AccountCheck, kinds::kAccountCheck);
    set_online_piece(OnlinePiece::RenameButton, kinds::kRenameButton);
    set_online_piece(OnlinePiece::AvatarButton, kinds::kAvatarButton);
    // Rivals and wars.
    r.add<HubRivalSearchButton>(kinds::kRivalSearchButton).sprite("serch_sp_cite").depth(kHubButtonDepth);
    r.add<FindRivalButton>(kinds::kFindRivalButton).sprite("find_rival_sp").depth(kHubButtonDepth);
    r.add<FriendWarButton>(kinds::kFriendWarButton).sprite("friend_war_sp").depth(kHubButtonDepth);
    // The friend-war button is also entered as a grant object, so its kind is used in two places.
    set_grant_object(GrantObject::FriendWarButton, kinds::kFriendWarButton);
    // One level less than the button, -451 against -450, puts the video mark on top of it.
    r.add<FriendVideoMark>(kinds::kFriendVideoMark).sprite("video_mark_sp").depth(kHubButtonDepth - 1);
    r.add<AttackButton>(kinds::kRivalAttackButton).sprite("attack_button_sp").depth(kHubButtonDepth);
    // Like the header, this screen has no sprite set here; its depth of -1500 is the frontmost in
    // this function.
    r.add<VersusScreen>(kinds::kVersusScreen).depth(kVersusDepth);
    r.add<WarExitGuard>(kinds::kWarExitGuard).visible(false);
    r.add<RivalReset>(kinds::kRivalReset).visible(false);
    // At 100 the ground strip has the largest depth set here, so it lies behind the other types
    // given one.
    r.add<SceneryGroundStrip>(kinds::kSearchGroundStrip).sprite("online_ground_sp").depth(kGroundDepth);
    // The scenery pieces need no class of their own, only a sprite, and no depth is set for them
    // here.
    r.add_plain(kinds::kSearchBush).sprite("online_bush_sp");
    r.add_plain(kinds::kSearchRock).sprite("online_rock_sp");
    r.add_plain(kinds::kSearchBarrel).sprite("online_barrel_sp");
    // The revenge list stands in the rival search beside the friend-war
    // button; the stickers come with a war's victory banner.
    register_online_revenge_types();
}

}  // namespace sortie
