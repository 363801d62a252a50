// The way into a war: the hub's rival-search button, and in the rival-search
// room the find-rival button with the rival card, the friend-war button with
// its video mark, and the attack button.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/instance.hpp"
#include "engine/value.hpp"
#include "shell/o_control.hpp"
#include "shell/rooms.hpp"
#include "shell/server_request.hpp"

namespace sortie {

inline constexpr double kRivalSearchPrice = 100;

inline constexpr std::string_view kMsgRegisterFirst = "You must register first";
inline constexpr std::string_view kMsgBuildBaseFirst = "You need to build a base to attack other users";
inline constexpr std::string_view kMsgTooFewCoins = "There are not enough coins";
inline constexpr std::string_view kMsgAnotherName = "Use another Name";

// One rival as a look-up answer's row 0 gives it, every field checked.
struct RivalRow {
    std::string city_info;
    double user_id = 0, avatar = 0, reward = 0, minutes = 0, defense_medal = 0;
    std::string name;
};
// nullopt for a row with any field missing, of the wrong kind or out of
// range, a base that could not be rebuilt, or the player's own account.
std::optional<RivalRow> read_rival_row(const ValueMap& row);
// The row becomes the current rival (all seven values).
void take_rival(const RivalRow& r);
// A rival is loaded for the attack button.
bool rival_loaded();

// serch_cite_obj, in the hub.
class SerchCiteObj : public Instance {
public:
    static constexpr int kCheckTimer = 0, kGoTimer = 1, kBreatheTimer = 2;
    int offered = 0;  // the look follows the own-base flag: 1 serch_sp_cite, 0 manov_sp
    int breathing = 0;
    double pulse = -0.01;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_touch(const TouchEvent& e) override;
    void fields(FieldVisitor& v) override;

private:
    void follow_base_flag();
};

// Object990, the find-rival button; it draws the rival card too.
class Object990 : public Instance {
public:
    int request = kNoRequest;

    void on_create() override;
    void on_touch(const TouchEvent& e) override;
    void on_async(const AsyncEvent& e) override;
    void on_draw() override;
    void fields(FieldVisitor& v) override { v("request", request); }

    // A release on the button: the search, or why there is none.
    void search();

private:
    void draw_card();
};

// button_warfrnd. Every "resFindFriend" answer comes here: the revenge
// list keeps its "FindFriend" id in `getname` too (expect_answer).
class ButtonWarfrnd : public TextPromptOwner {
public:
    int getname = kNoRequest;

    void on_begin_step() override;
    void on_touch(const TouchEvent& e) override;
    void on_async(const AsyncEvent& e) override;
    void fields(FieldVisitor& v) override;

    void expect_answer(int request_id) { getname = request_id; }
    // The typed name, as the prompt's answer brings it.
    void typed(const std::string& name);
};

// arownd_object1056: the friend button's video mark, shown while a rewarded
// video is ready (the friend war can only start from a loaded video).
class ArowndObject1056 : public Instance {
public:
    void on_create() override;
    void on_begin_step() override;
};

// button_serch, the attack button.
class ButtonSerch : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_touch(const TouchEvent& e) override;
};

}  // namespace sortie
