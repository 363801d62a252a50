/*
 * Lets the player pick an avatar and pays for the locked ones. A tap on a tile puts the choice and
 * its tick point into the `profile_avatar*` globals and saves them; the tick mark reads those
 * globals in its step, so tile and tick never call each other. `profile_name2` is the shared
 * unlock state, which the tiles, the tick and the unlock button all ask for through
 * `avatars_unlocked()`.
 */
#include "online/avatar_room.hpp"

#include "engine/file_store.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "shell/menu_common.hpp"
#include "shell/room_routes.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

namespace {

bool pressed_on(const Instance& i, const TouchEvent& e) {
    return e.type == TouchEvent::Type::Press && point_on(i, e.rx, e.ry);
}

}  // namespace

// Only the value 1 unlocks: the registration's text "ffffffff" does not.
bool avatars_unlocked() { return profile_name2.is_real() && profile_name2.real() == 1; }

// ---- tiles -----------------------------------------------------------------------------

int AvatarTile::avatar() const { return type().data<AvatarTileRow>().avatar; }

void AvatarTile::on_create() {
    image_speed = 0;
    const int n = avatar();
    // Tile 6 shows frame 6 to everyone; tile 7 shows frame 74 until the unlock. The frame is
    // chosen only here, so a tile follows a purchase only by being created again.
    image_index = n < kFreeAvatars || avatars_unlocked() ? n : kLockFrame;
}

void AvatarTile::on_touch(const TouchEvent& e) {
    if (!pressed_on(*this, e)) return;
    const int n = avatar();
    if (n >= kFreeAvatars && !avatars_unlocked()) return;
    profile_avatar = n;
    profile_avatar2 = x + kTickOffset;
    profile_avatar3 = y + kTickOffset;
    write_avatar(game().store(), {.avatar = n, .tick_x = x + kTickOffset, .tick_y = y + kTickOffset});
    play_click(game());
}

// ---- tick mark -------------------------------------------------------------------------

void AvatarTick::on_create() {
    x = 5, y = 5;
    last_x = profile_avatar2.number();
    last_y = profile_avatar3.number();
    image_speed = 0;
}

void AvatarTick::on_room_start() {
    if (avatars_unlocked()) game().remove_layer("Assets_1");
}

void AvatarTick::on_step() {
    // It follows the tick point as it stood one frame earlier.
    if (first) {
        x = 5, y = 5;
        first = false;
    } else {
        // A tap on a tile at x 100 stores 122; the step that first sees it only records it, and
        // the next one puts the tick at 117.
        x = last_x - 5;
        y = last_y - 5;
    }
    last_x = profile_avatar2.number();
    last_y = profile_avatar3.number();
}

void AvatarTick::fields(FieldVisitor& v) {
    v("last_x", last_x);
    v("last_y", last_y);
}

// ---- unlock ----------------------------------------------------------------------------

void AvatarUnlockButton::on_step() {
    if (avatars_unlocked()) destroy();
}

void AvatarUnlockButton::on_touch(const TouchEvent& e) {
    // Sold once: a second finger on the button in the same frame finds it
    // already sold (the button only leaves in its step).
    if (!pressed_on(*this, e) || avatars_unlocked()) return;
    Game& g = game();
    if (coin1.number() >= kUnlockPrice) {
        coin1 = coin1.number() - kUnlockPrice;
        coin2 = coin2.number() - kUnlockCounter;
        profile_name2 = 1;
        // Unlock and wallet are written between opening `purchase` and its commit, so the price
        // and what it bought are saved as one group.
        FileStore::Together purchase(g.store());
        write_avatars_unlocked(g.store());
        write_coin_wallet(g);
        purchase.commit();
        play_click(g);
        // The restart makes the tiles choose their frames anew.
        g.room_restart();
    } else {
        show_coin_notice(g, x, y);
    }
}

// ---- lock overlay ---------------------------------------------------------------------

void AvatarLockOverlay::on_create() { game().deactivate_all(this); }

void AvatarLockOverlay::on_touch(const TouchEvent& e) {
    if (e.type == TouchEvent::Type::Press) go_to_room(game(), kMainMenuRoom);
}

// ---- the settings panel's avatar button ---------------------------------------------------

void AvatarButton::buy() {
    Game& g = game();
    if (coin1.number() >= kAvatarEntryPrice) {
        // Nothing records the entry as owned, so each visit is charged. Exactly 350 coins are
        // enough, and the wallet is written before the room changes.
        coin1 = coin1.number() - kAvatarEntryPrice;
        coin2 = coin2.number() - kAvatarEntryCounter;
        write_coin_wallet(g);
        g.goto_room("select_profile_room");
    } else {
        show_coin_notice(g, x, y);
    }
}

}  // namespace sortie
