/*
 * Registers the leaderboard and free-coin objects with their depths, then the shared values that
 * carry the player's own line. Smaller depths are drawn in front, so from back to front come the
 * list, the own line, the wheel, its pointer and the buttons.
 */
#include "online/register_gifts.hpp"

#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "online/gifts.hpp"
#include "online/rankings.hpp"

namespace sortie {

namespace {

// Drawing order: the own line's band covers rows scrolled under it.
constexpr double kListDepth = 50;
constexpr double kOwnLineDepth = 40;
constexpr double kWheelDepth = 0;
constexpr double kPointerDepth = -10;
constexpr double kButtonDepth = -20;

void register_online_gift_globals() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& reg = globals();
// The macro turns the variable's own name into the registered text, so the two cannot drift apart.
#define G(g) reg.add(#g, &g)
    G(draw_score);
    G(draw_name);
    G(draw_rank);
    G(draw_daraj);
    G(draw_prof);
    G(draw_air);
#undef G
}

}  // namespace

void register_online_gift_types() {
    auto& r = TypeRegistry::get();
    r.add<DrawLeaderBordUseer>("draw_leader_bord_useer").depth(kListDepth);
    r.add<DrawLeaderSelf>("draw_leader_self").depth(kOwnLineDepth);
    // The loop must bind by reference: &tab then points into the lasting table, where
    // RankingTab::row() reads it, and not into a loop copy.
    for (const auto& [type, tab] : kRankingTabs) r.add<RankingTab>(type).row(&tab).depth(kButtonDepth);
    r.add<LoadingDrw>("loading_drw").depth(kButtonDepth);

    // Hidden until the server says today's gift is there to take.
    r.add<ShansObj>("shans_obj").sprite("shans_obj_sp").visible(false).depth(kButtonDepth);
    r.add_plain("charkh_gardon").sprite("charkh_gardon_sp").depth(kWheelDepth);
    r.add_plain("charkh_pointer").sprite("charkh_pointer_sp").depth(kPointerDepth);
    r.add<ButCharkh>("but_charkh").sprite("but_charkh_sp").depth(kButtonDepth);
    r.add<GiftObj>("gift_obj").sprite("gift_obj_sp").depth(kButtonDepth);
    register_online_gift_globals();
}

}  // namespace sortie
