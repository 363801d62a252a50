// The rules that keep play fair and a player's data whole, over real HTTP on
// SQLite and PostgreSQL: bounded work before the signature, server-ordered
// adjustments that reach the game exactly once, first names that always land,
// answers the game can show, debts kept, and wars that cannot be farmed.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>

#include "server/admin.hpp"
#include "server_fixture.hpp"

using namespace sortie::test;
using nlohmann::json;

namespace {

class Rules : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        srv_ = std::make_unique<TestServer>(GetParam(), options());
        if (!srv_->available()) GTEST_SKIP() << "PostgreSQL server binaries are not installed";
    }

    virtual sortie::server::OperationsOptions options() { return {}; }
    TestServer& s() { return *srv_; }

    json account(const std::string& device, std::int64_t id) {
        auto rows = s().call("/GetDataByUserId", Pairs{{"UserId", std::to_string(id)}} + signing(device), "resGetData");
        return rows.empty() ? json() : rows[0];
    }

    void order(const std::vector<std::string>& words) {
        std::ostringstream out, err;
        std::vector<std::string> w{"adjust"};
        w.insert(w.end(), words.begin(), words.end());
        ASSERT_EQ(sortie::server::run_admin_command(s().store(), w, out, err), 0) << err.str();
    }

    HttpResponse first_name(const std::string& device, const std::u32string& typed) {
        std::string codes;
        for (char32_t c : typed) codes += std::to_string(static_cast<std::uint32_t>(c)) + "-";
        return s().http().post(target("/backup/newupdate.php", {{"type", "set_name=" + codes}, {"dev", device}}), "", "");
    }

    std::unique_ptr<TestServer> srv_;
};

INSTANTIATE_TEST_SUITE_P(On, Rules, testing::Values(Backend::sqlite, Backend::postgres), backend_name);

// What the game keeps on the device that the adjustments touch, and how its
// account load applies an answer: a restore writes the answer's figures
// back; a code applies once, remembered by its marker file (the best-score
// reset by one file for all its orders); a full reset leaves no marker. What
// it has carried out, or holds the marker of, it acknowledges in the account
// write it sends at once ("Applied").
struct Device {
    std::string id;
    std::int64_t coins = 0, score = 0, stars = 0;
    std::set<std::string> markers;
    int full_resets = 0;

    std::optional<std::string> apply(const json& row) {
        if (row.value("Name", "").empty()) return std::nullopt;
        if (row["nun"] == "REST") {
            coins = row["Coins"];
            score = row["Score"];
            stars = row["Stars"];
            return "REST";
        }
        const std::int64_t code = row["HackerCoin"];
        if (code == 1 || code == 999) return std::nullopt;
        const std::string marker = code == 555 ? "restreco" : std::to_string(code);
        if (code != 777 && markers.count(marker)) return std::to_string(code);
        if (code == 555) {
            if (score > 20000) score = 100;
        } else if (code == 777) {
            coins = 0;
            ++full_resets;
            return std::to_string(code);
        } else if (code == 666) {
            coins -= row["nun"].get<std::int64_t>();
        } else {
            coins += row["nun"].get<std::int64_t>();
        }
        markers.insert(marker);
        return std::to_string(code);
    }
};

class Adjustments : public Rules {
protected:
    Device registered(const std::string& device, const std::string& name) {
        Device d;
        d.id = device;
        user_ = s().register_player(device, name);
        return d;
    }
    json fetch(const Device& d) { return account(d.id, user_); }
    void write(const Device& d, const std::optional<std::string>& applied = std::nullopt) {
        Pairs p = Pairs{{"Coins", std::to_string(d.coins)}, {"JetID", "0"}, {"Score", std::to_string(d.score)},
                        {"AvatarID", "0"}, {"Level", "0"}, {"Minutes", "0"}, {"Stars", std::to_string(d.stars)}} +
                  signing(d.id) + Pairs{{"UserId", std::to_string(user_)}};
        if (applied) p.emplace_back("Applied", *applied);
        s().call("/UpdateData", p, "resUpdateData");
    }
    std::int64_t user_ = 0;
};

INSTANTIATE_TEST_SUITE_P(On, Adjustments, testing::Values(Backend::sqlite, Backend::postgres), backend_name);

TEST_P(Adjustments, ACreditSurvivesTheBaseLoaderAndALostAnswerAndAppliesOnce) {
    Device d = registered("dev-adj-cr01", "Credited");
    d.coins = 1000;
    write(d);
    order({std::to_string(user_), "credit", "250"});

    // The edit loader reads only the stored base; the game then reports.
    const json seen_by_loader = fetch(d);
    EXPECT_EQ(seen_by_loader["nun"], 250);
    write(d);
    fetch(d);  // an account load's answer lost on the way
    const json applied = fetch(d);
    EXPECT_EQ(applied["HackerCoin"], seen_by_loader["HackerCoin"]);
    d.apply(applied);  // its acknowledgement is lost too
    EXPECT_EQ(d.coins, 1250);
    // The restarted room asks again: the marker keeps the credit from paying
    // twice, and the acknowledgement goes out once more.
    const auto again = d.apply(fetch(d));
    EXPECT_EQ(d.coins, 1250);
    write(d, again);
    EXPECT_EQ(fetch(d)["HackerCoin"], 1);

    order({std::to_string(user_), "debit", "100"});
    const auto debited = d.apply(fetch(d));
    EXPECT_EQ(d.coins, 1150);
    write(d, debited);
    EXPECT_EQ(fetch(d)["HackerCoin"], 1);
}

// The operator's sequence on a device that spent coins since its last
// report, then a reinstall with the same device: each order applied once.
TEST_P(Adjustments, CreditThenDebitOnAStaleBalanceThenAReinstallApplyEachOrderOnce) {
    Device d = registered("dev-adj-sq01", "Spender");
    d.coins = 928;
    write(d);
    d.coins = 228;  // spent in the avatar room and on a search, not reported yet

    order({std::to_string(user_), "credit", "500"});
    const auto credited = d.apply(fetch(d));
    EXPECT_EQ(d.coins, 728);
    write(d, credited);
    order({std::to_string(user_), "debit", "100"});
    const auto debited = d.apply(fetch(d));
    EXPECT_EQ(d.coins, 628);
    write(d, debited);

    // A fresh install: the account check restores what the server holds,
    // and the account load finds nothing left to apply.
    Device fresh;
    fresh.id = d.id;
    fresh.coins = s().call("/GetData", signing(d.id), "resGetData").at(0)["Coins"];
    EXPECT_EQ(fresh.coins, 628);
    EXPECT_FALSE(fresh.apply(fetch(fresh)));
    EXPECT_EQ(fresh.coins, 628);
}

TEST_P(Adjustments, AnOrderNeverAcknowledgedHoldsBackNoneOrderedAfterIt) {
    Device d = registered("dev-adj-bl01", "Blocked");
    d.coins = 1000;
    write(d);
    order({std::to_string(user_), "credit", "500"});
    d.apply(fetch(d));  // applied; the acknowledgement never arrives
    EXPECT_EQ(d.coins, 1500);
    order({std::to_string(user_), "debit", "100"});
    const auto debited = d.apply(fetch(d));
    EXPECT_EQ(d.coins, 1400);
    write(d, debited);
    // The credit comes round again, changes nothing and is acknowledged.
    const auto credited = d.apply(fetch(d));
    EXPECT_EQ(d.coins, 1400);
    write(d, credited);
    EXPECT_EQ(fetch(d)["HackerCoin"], 1);
    EXPECT_EQ(s().call("/GetData", signing(d.id), "resGetData").at(0)["Coins"], 1400);
}

TEST_P(Adjustments, AFullResetWaitsForAReportBeforeItGoesOutAgain) {
    Device d = registered("dev-adj-fr01", "Reset");
    d.coins = 5000;
    d.score = 40000;
    write(d);
    order({std::to_string(user_), "reset-all"});

    EXPECT_EQ(fetch(d)["HackerCoin"], 777);  // to the practice loader, which ignores it
    EXPECT_EQ(fetch(d)["HackerCoin"], 1);    // not again before the game has reported
    write(d);                                // nothing changed: it was not applied
    const auto reset = d.apply(fetch(d));
    EXPECT_EQ(d.full_resets, 1);
    d.coins += 40;  // a mission flown since
    write(d, reset);
    d.apply(fetch(d));
    d.apply(fetch(d));
    EXPECT_EQ(d.full_resets, 1);
    EXPECT_EQ(d.coins, 40);
}

TEST_P(Adjustments, ARestoreHandsBackTheFiguresUntilTheGameAcknowledgesIt) {
    Device d = registered("dev-adj-rs01", "Restored");
    d.coins = -49;  // a debt, which the restore must not forgive
    d.score = 700;
    d.stars = 30;
    write(d);
    order({std::to_string(user_), "restore"});
    Device wiped = d;
    wiped.coins = wiped.score = wiped.stars = 0;
    fetch(wiped);  // lost
    write(wiped);  // the device reports its emptied figures; it did not restore
    // The answer now carries the figures just reported; the server cannot
    // tell a lost device from a poor one, so the restore hands those back.
    const json again = fetch(wiped);
    EXPECT_EQ(again["nun"], "REST");
    write(wiped, wiped.apply(again));
    EXPECT_EQ(fetch(wiped)["nun"], 0);

    // On a device that kept its figures the restore goes through at once.
    Device kept = registered("dev-adj-rs02", "Kept");
    kept.coins = -49;
    write(kept);
    order({std::to_string(user_), "restore"});
    const json row = fetch(kept);
    EXPECT_EQ(row["nun"], "REST");
    EXPECT_EQ(row["Coins"], -49);
    write(kept, kept.apply(row));
    EXPECT_EQ(fetch(kept)["nun"], 0);
}

TEST_P(Rules, WorkBeforeTheSignatureIsBounded) {
    const std::int64_t id = s().register_player("dev-bound-01", "Bounded");
    const std::string uid = std::to_string(id);

    // A body with more members than any upload has is refused unread, even
    // when correctly signed.
    json wide = json::object();
    for (auto& [k, v] : signing("dev-bound-01")) wide[k] = v;
    wide["UserId"] = uid;
    wide["CityInfo"] = kGoodBase;
    wide["Coins"] = "100";
    for (int i = 0; i < 40; ++i) wide["pad" + std::to_string(i)] = i;
    EXPECT_EQ(s().http().post("/UpdateCityInfo", wide.dump()).status, 400);

    // A forged signature is refused before the layout is looked at.
    json forged = json::object();
    for (auto& [k, v] : signing("dev-bound-01")) forged[k] = v;
    forged["Token"] = "AAAAAAAAAAAAAAAAAAAA";
    forged["UserId"] = uid;
    forged["CityInfo"] = "not a layout";
    forged["Coins"] = "100";
    EXPECT_EQ(s().http().post("/UpdateCityInfo", forged.dump()).status, 401);

    // Members given twice are refused like parameters given twice.
    const std::string twice = R"({"UserId": ")" + uid + R"(", "UserId": "1"})";
    EXPECT_EQ(s().http().post("/UpdateCityInfo", twice).status, 400);
    for (const char* body : {"[1, 2]", "{\"a\": {\"b\": 1}}", "{\"a\": [1]}", "{\"a\": true}", "\"text\"", "{", ""})
        EXPECT_EQ(s().http().post("/UpdateCityInfo", body).status, 400) << body;

    // The same bound holds for a query.
    Pairs many = signing("dev-bound-01");
    for (int i = 0; i < 40; ++i) many.emplace_back("p" + std::to_string(i), "1");
    EXPECT_EQ(s().get("/GetData", many).status, 400);
    Pairs late_twin = signing("dev-bound-01");
    for (int i = 0; i < 20; ++i) late_twin.emplace_back("p" + std::to_string(i), "1");
    late_twin.emplace_back("p7", "2");
    EXPECT_EQ(s().get("/GetData", late_twin).status, 400);
    EXPECT_EQ(s().get("/GetData", signing("dev-bound-01") + Pairs{{"extra", "1"}}).status, 200);

    // The upload the game makes still goes through.
    EXPECT_EQ(s().rows(s().upload_base("dev-bound-01", id, kGoodBase), "resUpdateCityInfo").at(0)["Return"], 1);
}

TEST_P(Rules, EveryFirstNameLeavesTheAccountNamed) {
    struct Case {
        const char* device;
        std::u32string typed;
        const char* stored;
    };
    const Case cases[] = {
        {"dev-fn-0001", U"Maverick", "Maverick"},
        {"dev-fn-0002", U"maverick", "maverick2"},      // taken but for its case
        {"dev-fn-0003", U"MAVERICK", "MAVERICK3"},
        {"dev-fn-0004", U"O'Brien", "OBrien"},          // the apostrophe left out
        {"dev-fn-0005", U"Jos\u00e9 \u00c5ngstr\u00f6m", "Jose Angstrom"},
        {"dev-fn-0006", U"Supercalifragilistic", "Supercalifragil"},  // cut to 15
        {"dev-fn-0007", U"Supercalifragilistic", "Supercalifragi2"},
        {"dev-fn-0008", U"  <Ace>  of   spades ", "Ace of spades"},
        {"dev-fn-0009", U"\u0418\u0432\u0430\u043d \U0001F680", "Pilot"},  // nothing Latin left
        {"dev-fn-0010", U"", "Pilot2"},
    };
    for (const Case& c : cases) {
        const std::int64_t id = s().register_player(c.device);
        auto r = first_name(c.device, c.typed);
        EXPECT_EQ(r.status, 200) << c.stored;
        EXPECT_EQ(account(c.device, id)["Name"], c.stored);
    }
    // The first name is set once; a later backup keeps it.
    EXPECT_EQ(first_name("dev-fn-0004", U"Other").body, "kept");
    EXPECT_EQ(s().http().post(target("/backup/newupdate.php", {{"type", "set_name=65-x-"}, {"dev", "dev-fn-0001"}}), "", "").status,
              400);
}

TEST_P(Rules, CoinsKeepADebtWithinTheirBounds) {
    const std::int64_t id = s().register_player("dev-debt-01", "Debtor");
    auto report = [&](const std::string& coins) {
        s().call("/UpdateData", Pairs{{"Coins", coins}, {"JetID", "1"}, {"Score", "1"}, {"AvatarID", "1"},
                                      {"Level", "1"}, {"Minutes", "1"}, {"Stars", "1"}} +
                                    signing("dev-debt-01") + Pairs{{"UserId", std::to_string(id)}},
                 "resUpdateData");
        return s().call("/GetData", signing("dev-debt-01"), "resGetData").at(0)["Coins"];
    };
    EXPECT_EQ(report("-49"), -49);
    EXPECT_EQ(report("-49.5"), -50);
    EXPECT_EQ(report("-99999999999"), -1000000000);
    EXPECT_EQ(report("99999999999"), 1000000000);
    // A base saved on a small balance leaves the rest of its price owed.
    ASSERT_EQ(s().upload_base("dev-debt-01", id, kGoodBase, "6000").status, 200);
    EXPECT_EQ(s().call("/GetData", signing("dev-debt-01"), "resGetData").at(0)["Coins"], 6000 - kGoodBasePrice);
    order({std::to_string(id), "restore"});
    const json row = account("dev-debt-01", id);
    EXPECT_EQ(row["nun"], "REST");
    EXPECT_EQ(row["Coins"], 6000 - kGoodBasePrice);
}

class Wars : public Rules {
protected:
    // The farms below register more accounts than one address may a minute.
    sortie::server::OperationsOptions options() override {
        sortie::server::OperationsOptions o;
        o.registrations_per_minute = 0;
        return o;
    }
    void SetUp() override {
        Rules::SetUp();
        if (IsSkipped()) return;
        att_ = based("dev-farm-att1", "Farmer");
        def_ = based("dev-farm-def2", "Field");
    }
    std::int64_t based(const std::string& device, const std::string& name) {
        const std::int64_t id = s().register_player(device, name);
        EXPECT_EQ(s().upload_base(device, id, kGoodBase).status, 200);
        return id;
    }
    std::string start() {
        return s().call("/StartWar", Pairs{{"UserIdAttacker", std::to_string(att_)}, {"UserIdDefender", std::to_string(def_)}} +
                                         signing("dev-farm-att1"), "resStartWar")
            .at(0)["War_ID"];
    }
    int end(const std::string& war, bool won) {
        return s().get("/EndWar", Pairs{{"War_ID", war}, {"UserIdAttacker", std::to_string(att_)},
                                        {"UserIdDefender", std::to_string(def_)}, {"stateWinLose", won ? "1" : "0"},
                                        {"EmotionID", won ? "4" : "0"}} + signing("dev-farm-att1"))
            .status;
    }
    std::int64_t courage() { return account("dev-farm-att1", att_)["CourageMedal"]; }
    std::int64_t defence() { return account("dev-farm-def2", def_)["DefenseMedal"]; }
    std::int64_t att_ = 0, def_ = 0;
};

INSTANTIATE_TEST_SUITE_P(On, Wars, testing::Values(Backend::sqlite, Backend::postgres), backend_name);

TEST_P(Wars, AWinIsRefusedSoonerThanAWarCanLastAndALossIsNot) {
    const std::string war = start();
    s().advance_clock(5);
    EXPECT_EQ(end(war, true), 409);
    EXPECT_EQ(courage(), 0);
    s().advance_clock(1);  // the countdown alone takes six seconds
    EXPECT_EQ(end(war, true), 200);
    EXPECT_EQ(courage(), 1);

    // Closing the game in the attack room reports a loss at once.
    EXPECT_EQ(end(start(), false), 200);
    EXPECT_EQ(defence(), 1);
}

TEST_P(Wars, OnePairEarnsALimitedNumberOfMedalsAnHour) {
    for (int i = 0; i < 5; ++i) {
        const std::string war = start();
        s().advance_clock(60);
        EXPECT_EQ(end(war, true), 200);  // recorded, for the revenge list
    }
    EXPECT_EQ(courage(), 3);
    EXPECT_EQ(end(start(), false), 200);
    EXPECT_EQ(defence(), 0);  // a thrown war pays the pair nothing more either
    EXPECT_EQ(s().call("/SixLastRivalWinner", Pairs{{"UserIdDefender", std::to_string(def_)}} + signing("dev-farm-def2"),
                       "resSixLastRivalWinner").size(), 6u);

    // Another rival is another pair.
    const std::int64_t other = based("dev-farm-oth3", "Other");
    const std::string war = s().call("/StartWar", Pairs{{"UserIdAttacker", std::to_string(att_)}, {"UserIdDefender", std::to_string(other)}} +
                                                      signing("dev-farm-att1"), "resStartWar").at(0)["War_ID"];
    s().advance_clock(60);
    EXPECT_EQ(s().get("/EndWar", Pairs{{"War_ID", war}, {"UserIdAttacker", std::to_string(att_)},
                                       {"UserIdDefender", std::to_string(other)}, {"stateWinLose", "1"}, {"EmotionID", "1"}} +
                                     signing("dev-farm-att1")).status, 200);
    EXPECT_EQ(courage(), 4);

    // An hour after the first medals, the pair earns again.
    s().advance_clock(3600);
    const std::string later = start();
    s().advance_clock(60);
    EXPECT_EQ(end(later, true), 200);
    EXPECT_EQ(courage(), 5);
}

TEST_P(Wars, OneAttackerWinningOnManyDefendersEarnsNoMoreThanTheHourlyLimit) {
    // Twenty wars started at once on twenty defenders: only the last stays
    // open, so only it can be reported won.
    std::vector<std::pair<std::int64_t, std::string>> wars;
    for (int i = 0; i < 20; ++i) {
        const std::string device = "dev-farm-d" + std::to_string(100 + i);
        const std::int64_t d = based(device, "Def" + std::to_string(i));
        wars.emplace_back(d, s().call("/StartWar", Pairs{{"UserIdAttacker", std::to_string(att_)},
                                                        {"UserIdDefender", std::to_string(d)}} +
                                                      signing("dev-farm-att1"), "resStartWar").at(0)["War_ID"]);
    }
    s().advance_clock(7);
    int accepted = 0;
    for (const auto& [d, war] : wars)
        accepted += s().get("/EndWar", Pairs{{"War_ID", war}, {"UserIdAttacker", std::to_string(att_)},
                                            {"UserIdDefender", std::to_string(d)}, {"stateWinLose", "1"},
                                            {"EmotionID", "12"}} + signing("dev-farm-att1")).status == 200;
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(courage(), 1);

    // One war after another, each flown for a minute: the attacker's hourly
    // limit holds across defenders.
    for (const auto& [d, unused] : wars) {
        const std::string war = s().call("/StartWar", Pairs{{"UserIdAttacker", std::to_string(att_)},
                                                           {"UserIdDefender", std::to_string(d)}} +
                                                         signing("dev-farm-att1"), "resStartWar").at(0)["War_ID"];
        s().advance_clock(60);
        EXPECT_EQ(s().get("/EndWar", Pairs{{"War_ID", war}, {"UserIdAttacker", std::to_string(att_)},
                                          {"UserIdDefender", std::to_string(d)}, {"stateWinLose", "1"},
                                          {"EmotionID", "12"}} + signing("dev-farm-att1")).status, 200);
    }
    EXPECT_EQ(courage(), 10);
}

TEST_P(Wars, NamelessOrBaselessAttackersStartNoWarAndPuppetsFeedNoDefender) {
    for (int i = 0; i < 20; ++i) {
        const std::string device = "dev-puppet-" + std::to_string(100 + i);
        const std::int64_t id = s().register_player(device);  // no name, no base
        const HttpResponse r = s().get("/StartWar", Pairs{{"UserIdAttacker", std::to_string(id)},
                                                         {"UserIdDefender", std::to_string(def_)}} + signing(device));
        EXPECT_EQ(r.status, 403) << r.body;
    }
    // Named but with no base stored: still not an attacker the game lets in.
    const std::int64_t named = s().register_player("dev-puppet-named", "Named");
    EXPECT_EQ(s().get("/StartWar", Pairs{{"UserIdAttacker", std::to_string(named)},
                                        {"UserIdDefender", std::to_string(def_)}} + signing("dev-puppet-named")).status,
              403);
    EXPECT_EQ(defence(), 0);
    EXPECT_TRUE(s().call("/SixLastRivalWinner", Pairs{{"UserIdDefender", std::to_string(def_)}} + signing("dev-farm-def2"),
                         "resSixLastRivalWinner").empty());

    // Twenty real attackers, each losing at once: the defender's hourly
    // limit holds across attackers.
    for (int i = 0; i < 20; ++i) {
        const std::string device = "dev-loser-" + std::to_string(100 + i);
        const std::int64_t a = based(device, "Loser" + std::to_string(i));
        const std::string war = s().call("/StartWar", Pairs{{"UserIdAttacker", std::to_string(a)},
                                                           {"UserIdDefender", std::to_string(def_)}} + signing(device),
                                         "resStartWar").at(0)["War_ID"];
        EXPECT_EQ(s().get("/EndWar", Pairs{{"War_ID", war}, {"UserIdAttacker", std::to_string(a)},
                                          {"UserIdDefender", std::to_string(def_)}, {"stateWinLose", "0"},
                                          {"EmotionID", "0"}} + signing(device)).status, 200);
    }
    EXPECT_EQ(defence(), 10);
}

TEST_P(Wars, AnAttackerHoldsOneOpenWarAndALeftWarClosesAfterTheLongestClock) {
    std::vector<std::string> wars;
    for (int i = 0; i < 1082; ++i) wars.push_back(start());
    static const sortie::server::Statement kOpenWars{"SELECT COUNT(*) FROM wars WHERE ended_at IS NULL"};
    const auto open = s().store().db().read(kOpenWars, {});
    EXPECT_EQ(open.at(0).i64(0), 1);
    s().advance_clock(7);
    // The superseded wars ended lost, with no medal for anyone.
    EXPECT_EQ(end(wars.front(), true), 409);
    EXPECT_EQ(end(wars[540], false), 409);
    EXPECT_EQ(defence(), 0);

    // The last war, reported long after the longest clock, pays nothing.
    s().advance_clock(sortie::server::WarRules{}.longest_war_seconds);
    EXPECT_EQ(end(wars.back(), true), 409);
    EXPECT_EQ(courage(), 0);
    EXPECT_EQ(defence(), 0);
    // A war reported within its clock still pays.
    const std::string fresh = start();
    s().advance_clock(100);
    EXPECT_EQ(end(fresh, true), 200);
    EXPECT_EQ(courage(), 1);
}

// The stake a rival's base puts up grows by ten a level and is always a
// whole number of sixths, rounded up, so that the attack clock's thirds and
// halves pay whole coins.
TEST(WarStake, RisesTenALevelRoundedUpToAMultipleOfSix) {
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {0, 150}, {1, 162}, {2, 174}, {3, 180}, {5, 204}, {12, 270}, {-4, 150},
    };
    for (auto [level, stake] : cases) EXPECT_EQ(sortie::server::war_reward(level), stake) << "level " << level;
}

}  // namespace
