/*
 * Fetches the recent wars against the player from the server, shows them in fixed slots and lets
 * the player ask for an attacker as the next rival. The request goes out on creation, its answer
 * fills `rows`, and the step, draw and touch events work from those rows and the buttons made for
 * them. A tapped button sends a second look-up, whose id is handed to the friend-war button, and
 * that button's own async event loads the rival.
 */
#include "online/revenge_list.hpp"

#include <algorithm>
#include <vector>

#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "online/kinds.hpp"
#include "online/reply_fields.hpp"
#include "online/war_stickers.hpp"
#include "results/won_screen.hpp"
#include "shell/menu_common.hpp"
#include "shell/saved_state.hpp"
#include "shell/shared_helpers.hpp"

namespace sortie {
namespace {

// A missing key reads as a default Value, so the row readers can treat it like any other unusable
// field.
Value field(const ReplyRow& row, const char* key) {
    auto it = row.find(key);
    return it == row.end() ? Value() : it->second;
}

// Writes a number into an instance's field of that name, whatever number
// type the field's owner gave it.
class SetNumber : public FieldVisitor {
public:
    // Only a view of the name is kept, so its text must outlive the visitor; a string literal
    // does.
    SetNumber(std::string_view name, double v) : name_(name), v_(v) {}
    bool found = false;
    void field(std::string_view n, double& v) override { if (hit(n)) v = v_; }
    void field(std::string_view n, int& v) override { if (hit(n)) v = static_cast<int>(v_); }
    void field(std::string_view /*n*/, bool&) override {}
    void field(std::string_view n, std::string& v) override { if (hit(n)) v = number_text(v_); }
    void field(std::string_view n, Value& v) override { if (hit(n)) v = v_; }

private:
    bool hit(std::string_view n) {
        if (n != name_) return false;
        found = true;
        return true;
    }
    std::string_view name_;
    double v_;
};

bool registered() { return !user_idd.is_none() && user_idd.number() != 0; }

}  // namespace

// Each field is judged alone, and a refused one keeps its RevengeRow default. A name of 25 bytes
// becomes "" instead of being cut to 24, and a "stateWinLose" of 1.5 leaves state at -1, which
// gives neither a mark nor a button.
RevengeRow read_revenge_row(const ReplyRow& row) {
    RevengeRow r;
    if (auto n = row_text(field(row, "Name"), kRevengeNameMax)) r.name = *n;
    if (auto s = row_whole(field(row, "EmotionID"), 0, kWarStickers)) r.sticker = static_cast<int>(*s);
    if (auto s = row_whole(field(row, "stateWinLose"), 0, 1'000'000)) r.state = static_cast<int>(*s);
    const Value code = field(row, "RivalCode");
    // row_text would turn a number into text, so the kind is tested first and a numeric code is
    // refused.
    if (code.is_text()) {
        if (auto c = row_text(code, kRivalCodeMax)) r.code = *c;
    }
    return r;
}

void RevengeListPanel::on_create() {
    // Without an account `request` stays kNoRequest, and on_async then ignores every event.
    if (registered()) request = send_request(game(), "SixLastRivalWinner", {{"UserIdDefender", user_idd}});
}

void RevengeListPanel::on_async(const AsyncEvent& e) {
    if (e.kind != AsyncEvent::Kind::Http || request == kNoRequest) return;
    auto id = e.data.find("id");
    // The id is matched before `request` is cleared, so an answer to some other request leaves
    // this one waiting.
    if (id == e.data.end() || !id->second.is_real() || id->second.real() != request) return;
    auto reply = answered_rows(e, request, "SixLastRivalWinner");
    request = kNoRequest;
    // No answer, a failure or an unreadable one: no rows and nothing said.
    if (!reply) return;
    has_list = true;
    rows.clear();
    // Rows beyond the sixth are dropped, because on_step and on_draw use the row index for the
    // six-entry slot arrays as well.
    const std::size_t n = std::min<std::size_t>(reply->size(), kRevengeSlots);
    for (std::size_t k = 0; k < n; ++k) rows.push_back(read_revenge_row((*reply)[k]));
}

void RevengeListPanel::on_step() {
    Game& g = game();
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const RevengeRow& r = rows[k];
        // A slot's button, once made, stays for the life of the list.
        if (r.state != 0 || r.code.empty() || buttons_[k].id() != 0) continue;
        // The code is stored beside the button under the same index, so revenge(k) can send it
        // without going back to the row.
        codes_[k] = r.code;
        buttons_[k] = g.create(kRevengeButtonX, kRevengeSlotRows[k].mark_y, kinds::kRevengeButton);
    }
}

void RevengeListPanel::on_draw() {
    Game& g = game();
    const int stickers = g.sprite_index("sticker_sp");
    const int marks = g.sprite_index("win_or_ow_sp");
    const int font = g.font_index("fnt_ui_bold_small");
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const RevengeRow& r = rows[k];
        const RevengeSlot& s = kRevengeSlotRows[k];
        if (!r.name.empty()) {
            g.font = font >= 0 ? font : 0;
            g.halign = HAlign::Left;
            g.valign = VAlign::Top;
            sc_print(g, kRevengeNameX, s.name_y, r.name, colors::white, 1, colors::black, 1, 0, 1);
        }
        if (r.sticker > 0)
            g.draw_sprite_ext(stickers, r.sticker, kRevengeStickerX, s.mark_y, kRevengeStickerScale,
                              kRevengeStickerScale, 0, colors::white, 1);
        // With two frames only state 1 passes. State 0 is left out because its revenge button
        // stands at this same spot.
        if (r.state > 0 && r.state < kResultMarkFrames) g.draw_sprite(marks, r.state, kRevengeButtonX, s.mark_y);
    }
}

void RevengeListPanel::on_touch(const TouchEvent& e) {
    // The release is a global one, so it may fall outside the list; the loop below finds out
    // whether it hit a button.
    if (e.type != TouchEvent::Type::GlobalRelease || e.finger != 0) return;
    Game& g = game();
    for (int k = 0; k < kRevengeSlots; ++k) {
        Instance* b = buttons_[k].get();
        if (b && g.point_on(*b, e.rx, e.ry)) revenge(k);
    }
}

void RevengeListPanel::revenge(int k) {
    Game& g = game();
    play_click(g);
    getname = send_request(g, "FindFriend", {{"RivalCode", codes_[k]}});
    // Every look-up reports to the friend-war button's one slot, so only
    // the answer to the last one sent is taken.
    if (Instance* friend_war = g.first(kinds::kFriendWarButton)) {
        // The id is set by field name through the visitor, so this code needs no knowledge of the
        // button's class.
        SetNumber set("getname", getname);
        friend_war->fields(set);
    }
}

void RevengeListPanel::fields(FieldVisitor& v) { v("request", request)("has_list", has_list)("getname", getname); }

namespace {
// The stickers stand in front of the victory banner they belong to.
constexpr double kStickerDepth = -1080;
constexpr double kRevengeDepth = -20;
}  // namespace

void register_online_revenge_types() {
    auto& r = TypeRegistry::get();
    std::vector<Kind> stickers;
    for (const auto& row : kStickerRows) {
        // The row's address is passed on, so the loop must bind by reference; a copy would be gone
        // after each pass.
        r.add<WarSticker>(row.type).sprite("sticker_sp").row(&row).depth(kStickerDepth);
        stickers.push_back(Kind(row.type));
    }
    set_war_stickers(stickers);  // the won panel's victory banner lays them out
    r.add<RevengeListPanel>(kinds::kRevengeList).depth(kRevengeDepth);
    // A still picture; the list hit-tests it.
    r.add_plain(kinds::kRevengeButton).sprite("intgham_sp").depth(kRevengeDepth - 1);
    // A repeated call must not add the global a second time.
    static bool globals_done = false;
    if (!globals_done) {
        globals_done = true;
        globals().add("sticker_number_select", &sticker_number_select);
    }
}

}  // namespace sortie
