// The account check and the registration step against answers the test
// gives.

#include <gtest/gtest.h>

#include "online/account.hpp"
#include "online_fixture.hpp"
#include "shell/shell_globals.hpp"

namespace sortie::test {
namespace {

// The tests create the object that sends a request, then hand it a server body through answer(),
// and check the globals and save files that result. SetUp runs the start-up loader for one frame
// first, so the globals are read before a test changes them.
class Account : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        start_with_loader("r");
        run(1);
    }
    // Replies to the newest request, so an object that sends one must have been created before the
    // call. The single frame afterwards lets the game handle the reply.
    void answer(const std::string& body) {
        http().reply(http().last()->id, 0, body);
        run(1);
    }
};

TEST_F(Account, AnUnnamedAccountGoesOnToRegistration) {
    g().create(0, 0, "rejster_cek");
    // An empty Name means the account exists but has no player behind it yet, so the check object
    // hands over to online_rej1 and nothing is restored.
    answer(R"({"resGetData":[{"UserId":100001,"Name":""}]})");
    EXPECT_FALSE(g().exists("rejster_cek"));
    ASSERT_TRUE(g().exists("online_rej1"));
    EXPECT_NE(http().last()->url.find("/InsertDataAuto?Device_ID="), std::string::npos);
    EXPECT_EQ(profile_name2, Value("ffffffff"));
}

TEST_F(Account, OnlyAUsableUserIdIsStored) {
    const char* refused[] = {R"({"resInsertDataAuto":[{"Return":0}]})", R"({"resInsertDataAuto":[{"Return":2}]})",
                             R"({"resInsertDataAuto":[{"Return":-4}]})", R"({"resInsertDataAuto":[{"Return":""}]})",
                             R"({"resInsertDataAuto":[{"Return":1e300}]})", R"({"resInsertDataAuto":[{"Return":"12a"}]})"};
    for (const char* body : refused) {
        // A new object for each body keeps one refused answer from influencing the next round.
        g().destroy_all("online_rej1");
        g().create(0, 0, "online_rej1");
        answer(body);
        EXPECT_EQ(user_idd.number(), 0) << body;
    }
    answer(R"({"resInsertDataAuto":[{"Return":100007}]})");
    // The id is kept in two places, the global and the pos key of usse.dat, and both must hold
    // 100007.
    EXPECT_EQ(user_idd, Value("100007"));
    EXPECT_EQ(key("usse.dat", "pos"), 100007);
}

TEST_F(Account, ARestoreWantsEveryFieldSound) {
    g().create(0, 0, "rejster_cek");
    // Coins is the one bad field; the next test sends the same row with 900 there and is restored.
    // One unsound figure therefore stops the whole restore, not just its own field.
    answer(R"({"resGetData":[{"UserId":100001,"Name":"Ali","Coins":"lots","Score":5,"Stars":3,"JetID":2}]})");
    run(6);
    EXPECT_EQ(key("usse.dat", "pos"), 0);  // nothing written
    EXPECT_TRUE(g().exists("rejster_cek"));
}

TEST_F(Account, ARestoreOfAJetWritesItsRecordOwned) {
    g().create(0, 0, "rejster_cek");
    answer(R"({"resGetData":[{"UserId":100001,"Name":"Ali","Coins":900,"Score":5,"Stars":3,"JetID":2}]})");
    run(6);
    EXPECT_EQ(key("457_q7.dat", "Damage_meraj"), 1);
    EXPECT_EQ(key("457_q2rt.dat", "Damage_su_f5"), 2);
    EXPECT_EQ(coin1.number(), 900);  // the restarted room read it back
    EXPECT_EQ(profile_name.text(), "Ali");
}

// The mode room's button into the online hub: a player whose build is older
// than the newest is told to update; the others go in, 3 frames after the
// press.
class HubButton : public OnlineFixture {};

TEST_F(HubButton, ANewerBuildsPlayerIsToldToUpdateTheOthersEnterTheHub) {
    for (const double newer : {1.0, 0.0}) {
        SCOPED_TRACE(newer ? "a newer build is out" : "this build is the newest");
        make_game();  // a fresh game each round
        // The game made for this round has neither the pictures nor the room that SetUp or the
        // previous round added, so both are loaded again before the start.
        g().assets().load(find_data_root(nullptr));
        add_room("room_network2");
        start_with_loader("modes", {{"next_online_step_ui", "", 450, 375}});
        run(2);
        profile_name = "Ali";
        cite_creat_ok = 1;  // the account has loaded
        version_no = newer;
        down(0, 450, 375);
        run(1);
        up(0, 450, 375);
        run(2);
        EXPECT_EQ(g().room_name(), "modes") << "not before 3 frames";
        run(2);
        EXPECT_EQ(g().room_name(), newer ? "modes" : "room_network2");
        EXPECT_EQ(g().dialogs().prompt(), newer ? kMsgUpdate : "");
    }
    version_no = 0;
}

}  // namespace
}  // namespace sortie::test
