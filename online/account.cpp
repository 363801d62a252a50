#include "online/account.hpp"

#include "engine/file_store.hpp"
#include "engine/game.hpp"
#include "engine/http.hpp"
#include "online/account_load.hpp"
#include "online/kinds.hpp"
#include "online/online_globals.hpp"
#include "online/reply_fields.hpp"
#include "shell/kinds.hpp"
#include "shell/menu_common.hpp"
#include "shell/room_routes.hpp"
#include "shell/rooms.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"
#include "shell/shared_helpers.hpp"
#include "shell/shell_globals.hpp"
#include "shell/startup.hpp"

namespace sortie {

namespace {

constexpr std::size_t kMaxName = 15;

bool name_stored() { return !profile_name.text().empty(); }

Value field(const ValueMap& row, std::string_view k) { return lookup(row, k); }

void start_account_check(Game& g, double x, double y) {
    if (!g.exists(kinds::kAccountCheck)) g.create(x, y, kinds::kAccountCheck);
}

}  // namespace

void show_wait(Game& g) { show_loading_overlay(g, 0, 0); }
void end_wait(Game& g) { g.destroy_all(kinds::kLoadingOverlay); }

bool failed_reply(const AsyncEvent& e, int kept) {
    if (e.kind != AsyncEvent::Kind::Http || kept == kNoRequest) return false;
    auto id = e.data.find("id");
    if (id == e.data.end() || !id->second.is_real() || id->second.real() != kept) return false;
    auto status = e.data.find("status");
    auto result = e.data.find("result");
    if (status == e.data.end() || !status->second.is_real() || status->second.real() != 0) return true;
    auto http = e.data.find("http_status");
    if (http != e.data.end() && http->second.is_real() && http->second.real() >= 400) return true;
    return result == e.data.end() || result->second.text().empty() || result->second.text() == "IOException";
}

void adopt_server_name(Game& g, const std::string& name) {
    // The server holds at most 15 characters; anything else is no name.
    if (name.empty() || name.size() > 64 || name == profile_name.text()) return;
    write_profile_name(g.store(), name);
    profile_name = name;
}

// ---- the online button ------------------------------------------------------------

void OnlineButton::on_create() {
    image_speed = 0;
    Game& g = game();
    // The button's room shows the profile header and holds the account load,
    // whose answer opens the button; a room that does not place them gets them.
    for (std::string_view name : {kinds::kProfileHeader, kinds::kAccountLoad})
        if (!g.exists(name)) g.create(0, 0, name);
    // The account load asks on the next frame.
    if (Instance* load = g.first(kinds::kAccountLoad)) load->timer_set(0, 1);
}

void OnlineButton::on_step() {
    image_alpha = connectivity_probe(game()) && cite_creat_ok == 1 ? 1 : 0;
}

void OnlineButton::on_touch(const TouchEvent& e) {
    if (e.type != TouchEvent::Type::Press || !point_on(*this, e.rx, e.ry)) return;
    Game& g = game();
    if (!connectivity_probe(g)) {
        g.dialogs().message(kMsgOffline);
        return;
    }
    if (cite_creat_ok == 1) timer_set(kEntryTimer, kEntryDelay);
    if (!name_stored()) start_account_check(g, x, y);
}

void OnlineButton::on_timer(int n) {
    if (n != kEntryTimer) return;
    Game& g = game();
    if (tutorial_running(g)) return;
    play_click(g);
    if (version_no == 0) go_to_room(g, kHubRoom);
    else g.dialogs().message(kMsgUpdate);
}

// ---- the account check ---------------------------------------------------------------

void AccountCheck::on_create() {
    visible = false;
    request = send_request(game(), "GetData", {});
    found = 0;
}

void AccountCheck::on_async(const AsyncEvent& e) {
    auto rows = answered_rows(e, request, "GetData");
    if (!rows) return;
    Game& g = game();
    if (!connectivity_probe(g)) return;
    if (!rows->empty()) {
        auto name = row_text(field(rows->front(), "Name"), kMaxName);
        if (name && !name->empty()) {
            found = 1;
            row = rows->front();
            timer_set(kRestoreTimer, kRestoreDelay);
            return;
        }
    }
    if (!g.exists(kinds::kRegistrationStep)) g.create(x, y, kinds::kRegistrationStep);
    destroy();
}

void AccountCheck::on_timer(int n) {
    if (n != kRestoreTimer || found != 1 || name_stored()) return;
    Game& g = game();
    // Every field is checked before the first file is written: a restore is
    // all of the account or nothing.
    auto id = row_whole(field(row, "UserId"), 1, 999'999'999'999'999LL);
    auto name = row_text(field(row, "Name"), kMaxName);
    auto standing = read_standing(row);
    auto jet = row_whole(field(row, "JetID"), 0, kAircraftCount - 1);
    if (!id || !name || name->empty() || !standing || !jet) return;
    FileStore& s = g.store();
    write_user_id(s, static_cast<double>(*id));
    write_profile_name(s, *name);
    save_standing(s, *standing, Decoys::StarAndTargets);
    write_selected_aircraft(s, static_cast<double>(*jet));
    if (*jet >= 1 && *jet <= 9) {
        const int j = static_cast<int>(*jet);
        const AircraftGlobals& a = aircraft[j];
        // The restored record is the one in memory, owned; the second
        // aircraft's has always been restored without its decoys.
        write_aircraft_record(s, j,
                              {.damage0 = a.number_bomb1,
                               .speed = a.speed_p,
                               .bombs = a.number_bomb1,
                               .rockets = a.number_racket1,
                               .gun = a.number_terbar,
                               .guided = a.number_hdraket,
                               .cluster = a.bomb_khosh,
                               .hit_points = a.joonn,
                               .decoys = j == 1 ? Decoys::None : Decoys::StarAndTargets});
    }
    write_rating_rewarded(s);
    g.room_restart();
}

void AccountCheck::fields(FieldVisitor& v) {
    v("request", request);
    v("found", found);
}

// ---- the registration step ---------------------------------------------------------

void RegistrationStep::on_create() {
    visible = false;
    Game& g = game();
    device = div_scrip(g);
    // The rankings' own line starts empty for a new account.
    for (const char* k : {"draw_name", "draw_rank", "draw_daraj", "draw_prof", "draw_air", "draw_score"})
        globals().set(k, 0);
    if (!connectivity_probe(g)) return;
    if (name_stored()) {
        destroy();
    } else {
        request = send_request(g, "InsertDataAuto", {});
    }
    // Held as a text in memory only: the extra avatars show locked until the
    // next state reload, as they always have after a registration.
    profile_name2 = "ffffffff";
}

void RegistrationStep::on_async(const AsyncEvent& e) {
    auto rows = answered_rows(e, request, "InsertDataAuto");
    if (!rows) return;
    Game& g = game();
    if (!connectivity_probe(g)) return;
    auto id = row_whole(row0_field(*rows, "Return"), -1'000'000'000'000LL, 999'999'999'999'999LL);
    if (!id || *id == -4 || *id == 0 || *id == 2 || *id < 0) return;
    const Value uid(std::to_string(*id));
    write_user_id(g.store(), uid);
    user_idd = uid;
}

void RegistrationStep::fields(FieldVisitor& v) {
    v("device", device);
    v("request", request);
}

// ---- first name -----------------------------------------------------------------

void NameButton::on_step() {
    if (name_stored()) destroy();
}

void NameButton::on_touch(const TouchEvent& e) {
    if (e.type != TouchEvent::Type::Release || !point_on(*this, e.rx, e.ry)) return;
    Game& g = game();
    if (name_stored()) return;
    if (!g.exists(kinds::kRegistrationStep)) {
        // The registration has not come through: say so rather than nothing.
        g.dialogs().message(connectivity_probe(g) ? kMsgNoServer : kMsgOffline);
        return;
    }
    play_click(g);
    g.dialogs().get_string(kNamePrompt, "");
}

// Shown once a name has been typed and until one is stored.
void NameEntry::on_step() { visible = !typed.empty() && !name_stored(); }

void NameEntry::on_draw() {
    Game& g = game();
    draw_self();
    g.font = g.font_index("font_draw_pro");
    g.colour = colors::white;
    g.halign = HAlign::Center;
    g.valign = VAlign::Bottom;
    g.draw_text(x, bbox().top - 4, typed);
    g.halign = HAlign::Left;
    g.valign = VAlign::Top;
}

void NameEntry::on_async(const AsyncEvent& e) {
    if (e.kind == AsyncEvent::Kind::Http) {
        // The backup page has stored the name, cleaned and perhaps numbered:
        // the account load asks for it at once, and its answer names the
        // device as the server does.
        auto id = e.data.find("id");
        if (backup_request == kNoRequest || id == e.data.end() || !id->second.is_real() ||
            id->second.real() != backup_request)
            return;
        backup_request = kNoRequest;
        if (auto* load = dynamic_cast<AccountLoad*>(game().first(kinds::kAccountLoad))) load->send();
        return;
    }
    if (e.kind != AsyncEvent::Kind::Dialog) return;
    if (!network_connected(game())) return;
    auto status = e.data.find("status");
    auto result = e.data.find("result");
    if (status == e.data.end() || status->second.number() != 1 || result == e.data.end()) return;
    // A name is short; anything longer is cut where the server would cut it.
    std::string t = result->second.text();
    if (t.size() > 64) t.resize(64);
    typed = t;
}

void NameEntry::on_touch(const TouchEvent& e) {
    if (e.type != TouchEvent::Type::Press || !point_on(*this, e.rx, e.ry)) return;
    if (typed.empty() || name_stored()) return;
    play_click(game());
    save_name();
}

void NameEntry::save_name() {
    Game& g = game();
    write_profile_name(g.store(), typed);
    backup_request = send_page(g, "backup/newupdate.php", {{"type", "set_name=" + sc_utf8(typed)}, {"dev", div_scrip(g)}});
    // The header and the name button see the name at once.
    profile_name = typed;
}

void NameEntry::fields(FieldVisitor& v) {
    v("typed", typed);
    v("backup_request", backup_request);
}

// ---- the hub's account starter -------------------------------------------------------

void HubAccountStarter::on_create() {
    visible = false;
    Game& g = game();
    // A device with an id but no name needs the check too: it is what lets
    // the name button open its prompt.
    if (user_idd.number() == 0 || !name_stored()) start_account_check(g, x, y);
    else destroy();
}

}  // namespace sortie
