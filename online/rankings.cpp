/*
 * A ranking travels from a request, through a checked reply, to rows on the screen. RankingList
 * keeps the id of its latest request, accepts only the reply with that id, and turns it into plain
 * rows plus the player's own row. Its drawing copies the own row into the shared draw_ values,
 * which OwnRankingLine prints without knowing the list. A tapped RankingTab moves the highlight
 * and asks the same list for another ranking, so one list instance serves all three tabs.
 */
#include "online/rankings.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "online/kinds.hpp"
#include "shell/kinds.hpp"
#include "shell/menu_common.hpp"
#include "shell/saved_state.hpp"
#include "shell/shared_helpers.hpp"
#include "shell/startup.hpp"

namespace sortie {

namespace {

constexpr const char* kServerTrouble = "Problem connecting to server";
constexpr Color kRowText{255, 224, 64};
constexpr Color kOwnFrame{135, 196, 235};
constexpr double kRowHalf = 26;
constexpr double kMedalCountDy = -2;
// The avatar picture (100 px square, drawn from its corner) is fitted
// inside its row, centred on its column.
constexpr double kAvatarScale = 0.46, kAvatarSide = 100 * kAvatarScale;
// The insignia (64 px square, drawn from its centre) within the row too.
constexpr double kInsigniaScale = 0.7;

// A missing sprite counts as 0 frames, so a test of the form "index < frames" fails and nothing is
// drawn for it.
int frames_of(Game& g, int sprite) {
    const SpriteInfo* s = g.assets().sprite(sprite);
    return s ? s->frames : 0;
}

// Both a non-empty text name and a non-zero user id are needed; otherwise ask() sends nothing.
bool registered() {
    return profile_name.is_text() && !profile_name.text().empty() && !user_idd.is_none() && user_idd.number() != 0;
}

// Whether the event is the (final) reply to the kept request, answered or
// not: a failed exchange ends the wait as surely as an answer does.
bool reply_to(const AsyncEvent& e, int kept) {
    // The kNoRequest test keeps an idle list from matching a reply. The id must also be a real
    // number equal to the kept one, so replies to other requests pass by.
    if (e.kind != AsyncEvent::Kind::Http || kept == kNoRequest) return false;
    auto id = e.data.find("id");
    return id != e.data.end() && id->second.is_real() && id->second.real() == kept;
}

// A finite number, from a number or a numeric text.
std::optional<double> finite(const Value& v) {
    if (!v.is_numeric()) return std::nullopt;
    const double d = v.number();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

// A whole number within [lo, hi], else -1.
int index_in(const Value& v, int lo, int hi) {
    auto d = finite(v);
    // Infinities and NaN are already gone here, and the bounds are ints, so the cast below cannot
    // overflow. With bounds 0 and 10, "7" gives 7, while 7.5, 11 and a missing field give -1.
    if (!d || *d != std::floor(*d) || *d < lo || *d > hi) return -1;
    return static_cast<int>(*d);
}

std::string bounded_name(const Value& v) {
    // A finite number is accepted as a name through its text; other values that are not text give
    // an empty name.
    if (!v.is_text()) return v.is_real() && std::isfinite(v.real()) ? v.text() : std::string();
    std::string s = v.text();
    // Cut on a character boundary, and keep no control characters.
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < s.size() && chars < kRankingNameMax;) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte tells the length of a UTF-8 character: 0xC3 shifted right by 5 is 6, so
        // two bytes. A byte that fits no pattern counts as one, so the loop still moves forward.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // A character cut off by the end of the text is dropped whole.
        if (i + len > s.size()) break;
        if (c >= 0x20 && c != 0x7f) out.append(s, i, len);
        i += len;
        // Dropped control characters count towards the limit too. The limit is in characters, not
        // bytes, so 24 two-byte letters keep 48 bytes.
        ++chars;
    }
    return out;
}

const Value& field(const ReplyRow& row, std::string_view key) {
    // The shared empty value lets a missing key return a reference that stays valid. A found value
    // refers into the row, so the row must outlive its use.
    static const Value none;
    auto it = row.find(key);
    return it == row.end() ? none : it->second;
}

std::string whole(double d) { return Value(std::round(d)).text(); }

}  // namespace

// ---- the rules of a row ------------------------------------------------------

std::string_view ranking_jet_name(const Value& jet) {
    const int i = index_in(jet, 0, static_cast<int>(kRankingJetNames.size()) - 1);
    return i < 0 ? std::string_view() : kRankingJetNames[static_cast<std::size_t>(i)];
}

int ranking_cup_frame(double count) {
    if (count <= 25) return 0;
    if (count <= 50) return 1;
    if (count <= 80) return 2;
    return 3;
}

// Wider numbers move further left: 9 moves 3 px, 42 moves 7 and 100 moves 11. For the medal at x
// 241, a count of 42 therefore starts at 234.
double ranking_count_shift(double count) {
    if (count < 10) return 3;
    if (count <= 99) return 7;
    return 11;
}

double ranking_row_y(int j, double dragY) {
    constexpr double kFirst = 153, kStep = 53, kGapAfter100 = 200;
    // At dragY 0 row 0 lies at 153 and row 99 at 153 + 53 * 99 = 5400. Row 100 then lies at 5600
    // and row 101 at 5653.
    if (j < 100) return kFirst + dragY + kStep * j;
    return kFirst + dragY + kStep * 99 + kGapAfter100 + kStep * (j - 100);
}

// Each field is checked on its own, so one bad field empties one cell and not the whole row.
RankingRow read_ranking_row(const ReplyRow& row) {
    RankingRow r;
    r.name = bounded_name(field(row, "Name"));
    r.jet = index_in(field(row, "JetID"), 0, static_cast<int>(kRankingJetNames.size()) - 1);
    // has_score tells a real score of 0 from a missing one, which draw_row leaves blank.
    if (auto s = finite(field(row, "Score"))) r.score = *s, r.has_score = true;
    r.minutes = index_in(field(row, "Minutes"), 0, 1000);
    r.avatar = index_in(field(row, "AvatarID"), 0, 1000);
    r.defense = index_in(field(row, "DefenseMedal"), 0, 1'000'000'000);
    r.courage = index_in(field(row, "CourageMedal"), 0, 1'000'000'000);
    return r;
}

OwnRankingRow read_own_row(const ReplyRow& row) {
    OwnRankingRow o;
    if (auto s = finite(field(row, "Score"))) o.score = *s;
    const Value& n = field(row, "Name");
    // Unlike a list row, the own row takes its name only from text. A value that fails its check
    // stays unset, and RankingList::on_draw puts 0 or an empty text in its place.
    if (n.is_text()) o.name = bounded_name(n);
    const int rank = index_in(field(row, "MyRank"), 0, 2'000'000'000);
    if (rank >= 0) o.rank = rank;
    return o;
}

// ---- the list ------------------------------------------------------------------

bool RankingList::ask(std::string_view op) {
    if (!registered()) return false;
    // A new id replaces the old one, so a late reply to an earlier tab no longer matches. The rows
    // held stay on screen until the new answer comes.
    reqId = send_request(game(), op, {{"UserId", user_idd}});
    return true;
}

void RankingList::on_create() {
    // No probe on entry: a request that cannot go out fails, and says so.
    if (!ask("Ranking")) {
        // Nobody to rank: nothing is coming, so nothing is shown as coming.
        game().destroy_all(kinds::kRankingLoading);
    }
}

void RankingList::on_async(const AsyncEvent& e) {
    if (!reply_to(e, reqId)) return;
    Game& g = game();
    // The overlay goes before the answer is judged, so a failed request lifts it as well.
    g.destroy_all(kinds::kLoadingOverlay);
    // The three rankings answer under one key, "resRanking".
    auto reply = answered_rows(e, reqId, "Ranking");
    // The id is cleared only after answered_rows has used it; from here on a repeated event with
    // the same id is ignored.
    reqId = kNoRequest;
    if (!reply) {
        // Refused, failed or unreadable: what was shown stays, and the
        // player learns why nothing changed.
        g.destroy_all(kinds::kRankingLoading);
        g.dialogs().message(kServerTrouble);
        return;
    }
    has_list = true;
    rows.clear();
    own.reset();
    // This must come before the size is reduced by one, because an unsigned 0 - 1 would wrap to a
    // huge count.
    if (reply->empty()) return;
    // The last element is the player's own row: 101 elements give 100 rows and an own line, and a
    // single element gives only the own line. Beyond the cap, further rows are skipped but the own
    // row is still read from the end.
    const std::size_t n = std::min(reply->size() - 1, kRankingRowsMax);
    rows.reserve(n);
    for (std::size_t j = 0; j < n; ++j) rows.push_back(read_ranking_row((*reply)[j]));
    own = read_own_row(reply->back());
}

void RankingList::on_gesture(const GestureEvent& e) {
    switch (e.type) {
        case GestureEvent::Type::DragStart:
            // The first finger to drag owns the scroll until it lifts; other fingers are ignored.
            // kNoRequest doubles as the mark for no finger.
            if (dragId == kNoRequest) dragId = e.finger, dragStart = 1;
            break;
        case GestureEvent::Type::Dragging:
            // 0 is the top of the list, and scrolling down makes dragY negative. At -100 a dy of
            // 30 gives -130, and the clamp stops it at -5000.
            if (dragStart && e.finger == dragId) dragY = std::clamp(dragY - e.dy, kMinDragY, 0.0);
            break;
        case GestureEvent::Type::DragEnd:
            if (dragStart && e.finger == dragId) dragId = kNoRequest, dragStart = 0;
            break;
        case GestureEvent::Type::Tap: break;
    }
}

void RankingList::on_draw() {
    Game& g = game();
    // The column heads stay put over rows scrolled up under them.
    const auto heads = [&] { g.draw_sprite(g.sprite_index("leader_head_sp"), 0, 0, 0); };
    // While offline, before the first list, or with an empty answer, only the column heads are
    // drawn.
    if (!network_connected(g) || !has_list || (rows.empty() && !own)) return heads();
    g.destroy_all(kinds::kRankingLoading);
    // These shared values are how the own row reaches OwnRankingLine. An answer without an own row
    // leaves the earlier values in place.
    if (own) {
        draw_score = own->score.is_none() ? Value(0) : own->score;
        draw_name = own->name.is_none() ? Value("") : own->name;
        draw_rank = own->rank.is_none() ? Value(0) : own->rank;
    }
    const int first = g.font_index("font_sample");
    g.font = first >= 0 ? first : 0;
    g.valign = VAlign::Middle;
    for (std::size_t j = 0; j < rows.size(); ++j) {
        const double cy = ranking_row_y(static_cast<int>(j), dragY);
        // cy is the row's centre, so a row is skipped only when its full height lies outside the
        // room. With up to 500 rows held, this spares drawing most of them.
        if (cy < -kRowHalf || cy > g.room_height() + kRowHalf) continue;
        draw_row(static_cast<int>(j), rows[j], cy);
    }
    heads();
    g.halign = HAlign::Left;
    g.valign = VAlign::Top;
}

void RankingList::draw_row(int j, const RankingRow& r, double cy) {
    Game& g = game();
    // Every second row, starting with the first, gets a faint band. Alpha must return to 1, or the
    // text and pictures after it would be almost invisible.
    if (j % 2 == 0) {
        g.alpha = 0.05;
        g.colour = colors::white;
        g.draw_rect(0, cy - kRowHalf, 900, cy + kRowHalf);
        g.alpha = 1;
    }
    // A RankingRow holds no user id, so the player's row is found by its name; an empty profile
    // name matches nothing.
    const bool mine = profile_name.is_text() && !profile_name.text().empty() && r.name == profile_name.text();
    if (mine) {
        g.colour = kOwnFrame;
        g.draw_rect(1, cy - kRowHalf + 1, 899, cy + kRowHalf - 1, true);
        g.draw_rect(2, cy - kRowHalf + 2, 898, cy + kRowHalf - 2, true);
    }
    auto text = [&](double x, const std::string& s, HAlign a = HAlign::Center) {
        g.halign = a;
        sc_print(g, x, cy, s, kRowText, 1, colors::black, 1, 0, 1);
    };
    if (r.has_score) text(100, whole(r.score));
    auto medal = [&](double x, const char* sprite, int count) {
        // A count of -1 means the field was unusable, so neither cup nor number appears.
        if (count < 0) return;
        g.draw_sprite(g.sprite_index(sprite), ranking_cup_frame(count), x, cy);
        g.halign = HAlign::Left;
        sc_print(g, x - ranking_count_shift(count), cy + kMedalCountDy, std::to_string(count), kRowText, 1,
                 colors::black, 0.8, 0, 1);
    };
    medal(241, "cup_def_sp771", r.defense);
    medal(347, "attack_mdal_sp", r.courage);
    if (r.jet >= 0) text(458, std::string(kRankingJetNames[static_cast<std::size_t>(r.jet)]));
    text(608, r.name);
    // The insignia and the avatar are drawn only as frames their pictures have.
    const int insignia = g.sprite_index("darajeh_sp");
    if (insignia >= 0 && r.minutes >= 0 && r.minutes < frames_of(g, insignia))
        g.draw_sprite_ext(insignia, r.minutes, 742, cy, kInsigniaScale, kInsigniaScale, 0, colors::white, 1);
    text(806, std::to_string(j + 1));
    // The scaled avatar is 46 px wide, so its corner goes 23 px left of and above the centre, at x
    // 837 for the column at 860.
    const int avatar = g.sprite_index("profile_sprite");
    if (avatar >= 0 && r.avatar >= 0 && r.avatar < frames_of(g, avatar))
        g.draw_sprite_ext(avatar, r.avatar, 860 - kAvatarSide / 2, cy - kAvatarSide / 2, kAvatarScale, kAvatarScale, 0,
                          colors::white, 1);
}

void RankingList::fields(FieldVisitor& v) {
    // -4 reports that no list is held, which differs from 0 for a list held without rows.
    int list_rows = has_list ? static_cast<int>(rows.size()) : -4;
    v("reqId", reqId)("list_rows", list_rows)("dragId", dragId)("dragStart", dragStart)("dragY", dragY);
}

// ---- the own line ----------------------------------------------------------------

void OwnRankingLine::on_create() {
    // These values outlive the instance, so without the reset a new visit would show the line from
    // the last one until its list arrives.
    draw_score = 0, draw_name = 0, draw_rank = 0;
    draw_daraj = 0, draw_prof = 0, draw_air = 0;
}

void OwnRankingLine::on_draw() {
    Game& g = game();
    g.draw_sprite(g.sprite_index("leader_foot_sp"), 0, 0, 385);
    const int f = g.font_index("font_sample");
    g.font = f >= 0 ? f : 0;
    g.halign = HAlign::Center;
    g.valign = VAlign::Middle;
    auto label = [&](double x, const char* head, const Value& v) {
        sc_print(g, x, kLineY, head + v.text(), colors::white, 1, colors::black, 1, 0, 1);
    };
    label(224, "SCORE : ", draw_score);
    label(430, "NAME : ", draw_name);
    label(622, "RANK : ", draw_rank);
    g.halign = HAlign::Left;
    g.valign = VAlign::Top;
}

// ---- the tabs --------------------------------------------------------------------

const RankingTabRow& RankingTab::row() const { return type().data<RankingTabRow>(); }

bool RankingTab::inside(double gx, double gy) const {
    const RankingTabRow& r = row();
    // The position is the centre, and the edges count as hits. The "Most points" tab at 445, 412
    // takes taps from x 395 to 495 and y 387 to 437.
    return gx >= guiX - r.w / 2 && gx <= guiX + r.w / 2 && gy >= guiY - r.h / 2 && gy <= guiY + r.h / 2;
}

void RankingTab::on_create() {
    const RankingTabRow& r = row();
    guiX = r.x, guiY = r.y;
    // The tab lit at the start must name the same operation that RankingList::on_create asks for,
    // which is "Ranking".
    boundSprite = r.selected ? 1 : 0;
    text = std::string(r.caption);
}

void RankingTab::on_gesture(const GestureEvent& e) {
    if (e.type != GestureEvent::Type::Tap || !inside(e.gx, e.gy)) return;
    Game& g = game();
    // Every tab type is visited and only the tapped instance gets 1, so the other tabs go dark.
    // This happens at once, without waiting for the answer.
    for (const auto& [type, tab] : kRankingTabs)
        g.with(type, [&](Instance& i) {
            if (auto* t = dynamic_cast<RankingTab*>(&i)) t->boundSprite = t == this ? 1 : 0;
        });
    if (!connectivity_probe(g)) return;
    // The overlay is shown only when a request really went out, because the reply to that request
    // is what removes it.
    if (auto* list = g.first_as<RankingList>(kinds::kRankingList); list && list->ask(row().op))
        show_loading_overlay(g, 0, 0);
}

void RankingTab::on_draw_gui() {
    Game& g = game();
    g.draw_sprite(g.sprite_index("leader_tab_sp"), boundSprite, guiX, guiY);
    // The plain small face: "Based on defense" fits inside its tab.
    const int f = g.font_index("fnt_ui_small");
    g.font = f >= 0 ? f : 0;
    g.halign = HAlign::Center;
    g.valign = VAlign::Middle;
    g.colour = boundSprite ? colors::white : colors::silver;
    g.draw_text(guiX, guiY, text);
    // Alignment and colour belong to the shared Game object, so they are put back for whatever
    // draws next.
    g.halign = HAlign::Left;
    g.valign = VAlign::Top;
    g.colour = colors::white;
}

void RankingTab::fields(FieldVisitor& v) { v("guiX", guiX)("guiY", guiY)("boundSprite", boundSprite)("text", text); }

// ---- the loading indicator ---------------------------------------------------------

void LoadingIndicator::on_draw_gui() {
    Game& g = game();
    g.draw_sprite(g.sprite_index("loding_sp"), 0, x, y);
}

}  // namespace sortie
