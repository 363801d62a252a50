// The main menu's requests, carried by stand-in buttons that wire the parts
// the way the menu's own buttons do.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>

#include "engine/object_type.hpp"
#include "net_fixture.hpp"
#include "shell/menu_requests.hpp"
#include "shell/shell_globals.hpp"

namespace sortie::test {
namespace {

// Forwards its events to the UpdateDataRequest it holds, so the request's timers and replies run
// on a real instance. The request's fields go to the visitor as the button's own.
class PlayStandIn : public Instance {
public:
    UpdateDataRequest update;
    void on_create() override { update.on_create(game(), *this); }
    void on_timer(int n) override { update.on_timer(game(), *this, n); }
    void on_async(const AsyncEvent& e) override { update.on_async(game(), *this, e); }
    void fields(FieldVisitor& v) override { update.fields(v); }
};

// Works like PlayStandIn but carries a GetDataRequest, whose gt2_n holds the id of the request it
// sent.
class ShopStandIn : public Instance {
public:
    GetDataRequest get;
    void on_create() override { get.on_create(game(), *this); }
    void on_timer(int n) override { get.on_timer(game(), *this, n); }
    void on_async(const AsyncEvent& e) override { get.on_async(game(), *this, e); }
    void fields(FieldVisitor& v) override { get.fields(v); }
};

// Counts its own steps in a plain member with no fields(), so the count is read through find().
// That works because this button stays active when the remote switch freezes the rest.
class AboutStandIn : public Instance {
public:
    RemoteSwitch remote;
    int taps = 0;
    void on_create() override { remote.on_create(game(), *this); }
    void on_timer(int n) override { remote.on_timer(game(), *this, n); }
    void on_async(const AsyncEvent& e) override { remote.on_async(game(), *this, e); }
    void on_step() override { ++steps; }
    int steps = 0;
};

// Shows whether the game still steps an ordinary instance. It reports steps as a field because a
// deactivated instance can't be found by id, while the state dump still lists it.
class Ticker : public Instance {
public:
    int steps = 0;
    void on_step() override { ++steps; }
    void fields(FieldVisitor& v) override { v("steps", steps); }
};

class MenuRequestsTest : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        add_stand_ins([](Game& game) {
            auto& r = game.types();
            r.add<PlayStandIn>("test_play_button");
            r.add<ShopStandIn>("test_shop_button");
            r.add<AboutStandIn>("test_about_button");
            r.add<Ticker>("test_ticker");
        });
        run_loader();  // a new install: no name, user id 0
        darajeh_on = 3;
    }

    // A registered player with a name.
    void registered(double id = 42) {
        // Sets the globals alone and writes no save file, so a test that checks a file saves its
        // starting content itself. The values differ enough to be told apart in the query: coin1
        // arrives as Coins=1200, air_select as JetID=2, rec1 as Score=900, sub_score as Stars=17.
        profile_name = "Ali";
        user_idd = id;
        profile_avatar = 5;
        coin1 = 1200;
        air_select = 2;
        rec1 = 900;
        sub_score = 17;
    }

    // Hands back the id, not the pointer, because a test may outlive its instance: a menu restart
    // or a destroy would leave a pointer dangling, while a lookup by id gives null.
    std::int64_t make(const char* type) { return g().create(0, 0, type)->id(); }
    // Whether the instance still exists, and is active, as the state dump
    // shows it (a deactivated instance hides from every query).
    std::optional<bool> active(std::int64_t id) {
        // Gives true or false for an instance in the dump and nullopt for one that is gone, so a
        // frozen instance and a destroyed one are not confused.
        const auto doc = nlohmann::json::parse(g().dump_state());
        for (const auto& i : doc.at("instances"))
            if (i.at("id") == id) return i.at("active").get<bool>();
        return std::nullopt;
    }
    // Returns -1 when the id is not in the dump. The id must be a Ticker's, since at() throws on
    // an instance without a "steps" field.
    int ticker_steps(std::int64_t id) {
        const auto doc = nlohmann::json::parse(g().dump_state());
        for (const auto& i : doc.at("instances"))
            if (i.at("id") == id) return i.at("fields").at("steps").get<int>();
        return -1;
    }
    template <class T>
    T* find(std::int64_t id) { return dynamic_cast<T*>(g().find_id(id)); }
    int play_upt(std::int64_t id) { return find<PlayStandIn>(id)->update.upt; }
};

// Nine frames pass without a request and the tenth sends it, which pins the delay to the exact
// frame.
TEST_F(MenuRequestsTest, PlaySendsUpdateDataTenFramesAfterItsCreation) {
    registered();
    const auto play = make("test_play_button");
    run(9);
    EXPECT_EQ(sent_to("/UpdateData"), 0);
    run(1);
    ASSERT_EQ(sent_to("/UpdateData"), 1);
    const auto* r = last_to("/UpdateData");
    // The button keeps the id of the request it sent; replies are matched against it.
    EXPECT_EQ(play_upt(play), r->id);
    const std::string t = target(*r);
    // The part from Device_ID up to UserId is left out of the comparison. The second check runs to
    // the end of the text, so it also proves that UserId comes last.
    EXPECT_EQ(t.substr(0, t.find("&Device_ID=")),
              "/UpdateData?Coins=1200&JetID=2&Score=900&AvatarID=5&Level=2&Minutes=3&Stars=17");
    EXPECT_EQ(t.substr(t.find("&UserId=")), "&UserId=42");
}

TEST_F(MenuRequestsTest, UpdateDataIsSentOnlyToANamedRegisteredPlayerOnline) {
    struct Case {
        const char* what;
        Value name, id;
        // A default-built Value stands for a user id that was never set, which is a different case
        // from the number 0.
        bool online;
    };
    const Case cases[] = {
        {"no name", "", 42, true},
        {"name, user id 0", "Ali", 0, true},
        {"name, no user id at all", "Ali", Value(), true},
        {"offline", "Ali", 42, false},
    };
    for (const auto& c : cases) {
        // Requests pile up in the fake client and the globals carry over, so each round clears the
        // log and restores the full player before spoiling one condition.
        http().clear_requests();
        registered();
        profile_name = c.name, user_idd = c.id;
        net().set_online(c.online);
        make("test_play_button");
        // Two frames more than the ten the send needs, so a request that wrongly leaves would be
        // counted.
        run(12);
        EXPECT_EQ(sent_to("/UpdateData"), 0) << c.what;
    }
}

// An unset avatar becomes 0 in the global, in the save file and in the query. AvatarID=0 in the
// request shows that the mending comes before the query is built.
TEST_F(MenuRequestsTest, MissingAvatarIsMendedAtTheSendStep) {
    registered();
    profile_avatar = Value();
    make("test_play_button");
    run(10);
    EXPECT_EQ(profile_avatar, Value(0));
    EXPECT_EQ(file("457_pro.dat"), (ValueMap{{"Damage_su_24", 0}, {"Targets", 10}, {"Targets1", 10}}));
    EXPECT_NE(target(*last_to("/UpdateData")).find("AvatarID=0"), std::string::npos);
}

TEST_F(MenuRequestsTest, ReturnZeroClearsTheUserIdAndRestartsTheMenu) {
    registered();
    // Saved as 42 first, so finding 0 afterwards proves that the reply wrote the file.
    g().store().save("usse.dat", {{"pos", 42}});
    const auto play = make("test_play_button");
    run(10);
    // play_upt() is read while the button still exists. The single frame that answer() runs is
    // enough for both the clearing and the restart.
    answer(play_upt(play), 0, rows_json("resUpdateData", R"({"Return":0})"));
    EXPECT_EQ(user_idd, Value(0));
    EXPECT_EQ(file("usse.dat"), (ValueMap{{"pos", 0}}));
    // The restart took the button away with the room.
    EXPECT_EQ(g().find_id(play), nullptr);
}

// Replies that are no answer, or say nothing to act on, change nothing.
TEST_F(MenuRequestsTest, UpdateDataRepliesThatChangeNothing) {
    struct Case {
        const char* what;
        // The shift is added to the id of the request really sent: 1000 makes a reply that belongs
        // to no waiting button, 0 a matching one.
        int id_shift, status;
        std::string body;
        bool offline_on_reply = false;
    };
    // Most rows carry the Return 0 that would clear the user id, spoiled in one respect, so a
    // missing check shows up as a lost id. The text "0" is among them because only the number
    // counts.
    const Case cases[] = {
        {"another id", 1000, 0, rows_json("resUpdateData", R"({"Return":0})")},
        {"failed", 0, -1, ""},
        {"status not 0", 0, -3, rows_json("resUpdateData", R"({"Return":0})")},
        {"empty text", 0, 0, ""},
        {"IOException", 0, 0, "IOException"},
        {"foreign envelope", 0, 0, rows_json("resGetData", R"({"Return":0})")},
        {"not JSON", 0, 0, "refused: token does not match\n"},
        {"the text 0", 0, 0, rows_json("resUpdateData", R"({"Return":"0"})")},
        {"Return 1", 0, 0, rows_json("resUpdateData", R"({"Return":1})")},
        {"no row", 0, 0, rows_json("resUpdateData", "")},
        {"no Return", 0, 0, rows_json("resUpdateData", R"({"Other":0})")},
        {"offline when it arrives", 0, 0, rows_json("resUpdateData", R"({"Return":0})"), true},
    };
    for (const auto& c : cases) {
        registered();
        g().store().save("usse.dat", {{"pos", 42}});
        net().set_online(true);
        const auto play = make("test_play_button");
        run(10);
        const int sent = play_upt(play);
        // The connection drops after the tenth frame, when the request is already out. Dropped
        // earlier, nothing would be sent and the case would not reach the reply check.
        if (c.offline_on_reply) net().set_online(false);
        http().reply(sent + c.id_shift, c.status, c.body);
        run(2);
        EXPECT_EQ(user_idd, Value(42)) << c.what;
        EXPECT_EQ(file("usse.dat"), (ValueMap{{"pos", 42}})) << c.what;
        EXPECT_NE(g().find_id(play), nullptr) << c.what;
        // The button survived, as checked above, so it is removed here to keep it out of the next
        // case.
        g().destroy(*g().find_id(play));
    }
}

// Here user id 0 is the condition for sending, the reverse of UpdateData, which needs an id other
// than 0. Two frames stay silent and the third sends.
TEST_F(MenuRequestsTest, ShopSendsGetDataThreeFramesAfterCreationForANamedPlayerWithoutId) {
    registered(0);
    const auto shop = make("test_shop_button");
    run(2);
    EXPECT_EQ(sent_to("/GetData"), 0);
    run(1);
    ASSERT_EQ(sent_to("/GetData"), 1);
    EXPECT_EQ(find<ShopStandIn>(shop)->get.gt2_n, last_to("/GetData")->id);
    const std::string t = target(*last_to("/GetData"));
    // Finding the text at position 0 makes this a prefix check, which leaves the value of the time
    // stamp open.
    EXPECT_EQ(t.rfind("/GetData?Device_ID=test-device-0001&TimeStamp=", 0), 0u) << t;

    // A player with a user id, one without a name, or offline: nothing.
    for (auto [name, id, online] : {std::tuple{"Ali", 42, true}, {"", 0, true}, {"Ali", 0, false}}) {
        http().clear_requests();
        profile_name = name, user_idd = id;
        net().set_online(online);
        make("test_shop_button");
        // One frame past the third, where the request would have left.
        run(4);
        EXPECT_EQ(sent_to("/GetData"), 0) << name << id << online;
    }
}

// The UserId of the returned row goes both to the global and to usse.dat, and the name stays as it
// was.
TEST_F(MenuRequestsTest, GetDataStoresTheFoundUserId) {
    registered(0);
    const auto shop = make("test_shop_button");
    run(3);
    answer(find<ShopStandIn>(shop)->get.gt2_n, 0, rows_json("resGetData", R"({"UserId":77,"Name":"Ali"})"));
    EXPECT_EQ(user_idd, Value(77));
    EXPECT_EQ(file("usse.dat"), (ValueMap{{"pos", 77}}));
    EXPECT_EQ(profile_name, Value("Ali"));
}

// An empty list, an empty UserId and a row without UserId are treated alike: the server knows no
// such player. The name is emptied in the global and in the file, whose other entry survives.
TEST_F(MenuRequestsTest, GetDataWithoutAUsableUserIdClearsTheName) {
    for (const char* rows : {"", R"({"UserId":""})", R"({"Name":"Ali"})"}) {
        registered(0);
        g().store().save("457_pro_name.dat", {{"Damage_su_24", "Ali"}, {"Targets", "Buildings"}});
        const auto shop = make("test_shop_button");
        run(3);
        answer(find<ShopStandIn>(shop)->get.gt2_n, 0, rows_json("resGetData", rows));
        EXPECT_EQ(profile_name, Value("")) << rows;
        EXPECT_EQ(file("457_pro_name.dat"), (ValueMap{{"Damage_su_24", ""}, {"Targets", "Buildings"}})) << rows;
        EXPECT_EQ(user_idd, Value(0));
    }
}

TEST_F(MenuRequestsTest, GetDataNonAnswersChangeNothing) {
    // An empty list in the right envelope would clear the name, so using it in the spoiled replies
    // makes a wrongly accepted one visible.
    const std::string empty_list = rows_json("resGetData", "");
    struct Case {
        const char* what;
        int id_shift, status;
        std::string body;
    };
    const Case cases[] = {
        {"another id", 1000, 0, empty_list},
        {"status not 0", 0, -1, empty_list},
        {"empty text", 0, 0, ""},
        {"IOException", 0, 0, "IOException"},
        {"foreign envelope", 0, 0, rows_json("resUpdateData", "")},
    };
    for (const auto& c : cases) {
        registered(0);
        const auto shop = make("test_shop_button");
        run(3);
        http().reply(find<ShopStandIn>(shop)->get.gt2_n + c.id_shift, c.status, c.body);
        run(2);
        EXPECT_EQ(profile_name, Value("Ali")) << c.what;
        EXPECT_EQ(user_idd, Value(0)) << c.what;
    }
}

// The request is looked up before any frame has run, so the About button must send it while it is
// being created.
TEST_F(MenuRequestsTest, RemoteSwitchOffFreezesEverythingButTheAboutButton) {
    const auto ticker = make("test_ticker");
    const auto play = make("test_play_button");
    const auto about = make("test_about_button");
    const auto* asked = last_to("/userid.php");
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->url, "http://127.0.0.1:8470/userid.php");
    answer(asked->id, 0, "off");  // the frame that brings it counts as the first of ten
    // The answer's frame plus these eight make nine, with everything still active; the next one is
    // the tenth and freezes the others.
    run(8);
    EXPECT_EQ(active(ticker), true);
    run(1);
    EXPECT_EQ(active(ticker), false);
    EXPECT_EQ(active(play), false);
    EXPECT_EQ(active(about), true);
    // The two counts are taken at the same moment, so after 30 more frames one must be unchanged
    // and the other exactly 30 higher.
    const int frozen = ticker_steps(ticker);
    const int about_steps = find<AboutStandIn>(about)->steps;
    run(30);
    EXPECT_EQ(ticker_steps(ticker), frozen);
    EXPECT_EQ(find<AboutStandIn>(about)->steps, about_steps + 30);
    // What the About button opens afterwards runs.
    const auto panel = make("test_ticker");
    // The freeze hits what exists at that moment. It is not a lasting state that would also catch
    // later instances.
    run(1);
    EXPECT_EQ(ticker_steps(panel), 1);
}

// The body must equal "off" exactly: a capital letter or a trailing blank is enough to make it no
// answer.
TEST_F(MenuRequestsTest, RemoteSwitchAnswersOtherThanOffDoNothing) {
    struct Case {
        const char* what;
        int status;
        std::string body;
        bool connected = true;
    };
    const Case cases[] = {
        {"Off", 0, "Off"}, {"off and a blank", 0, "off "}, {"on", 0, "on"},       {"empty", 0, ""},
        {"IOException", 0, "IOException"},                  {"failed", -1, ""}, {"off, no connection", 0, "off", false},
    };
    for (const auto& c : cases) {
        net().set_connected(c.connected);
        const auto ticker = make("test_ticker");
        make("test_about_button");
        answer(last_to("/userid.php")->id, c.status, c.body);
        // Well past the ten frames after which an accepted "off" would have frozen the ticker.
        run(15);
        EXPECT_EQ(active(ticker), true) << c.what;
    }
}

}  // namespace
}  // namespace sortie::test
