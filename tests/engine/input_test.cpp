// Touches, gestures, the input script, asynchronous events, the stand-in
// services and the state dump.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/input_script.hpp"
#include "support/game_fixture.hpp"

namespace sortie::test {
namespace {

// Feeds the engine touches, keys, replies and prompt answers, then checks what reached the
// instances in the room. Input comes either from a script, whose lines carry the frame they act
// on, or from calls made by the test just before run(). Button, KeyListener and Listener record
// what they are told, and the tests read those records after the frames have run. Frame arithmetic
// matters throughout: a script's numbers have to match the frames run since start(), so changing a
// run() count shifts what the later checks see.
class Button : public Instance {
public:
    int presses = 0, releases = 0, global_presses = 0, taps = 0, drags = 0, drag_ends = 0;
    double held_x = -1;
    void on_touch(const TouchEvent& e) override {
        if (e.type == TouchEvent::Type::Press) ++presses;
        if (e.type == TouchEvent::Type::Release) ++releases;
        if (e.type == TouchEvent::Type::GlobalPress) ++global_presses;
    }
    // Gestures are counted wherever the finger was, unlike Press, which needs a hit: in the first
    // test the tap at 500,400 still raises taps to 2.
    void on_gesture(const GestureEvent& e) override {
        if (e.type == GestureEvent::Type::Tap) ++taps;
        if (e.type == GestureEvent::Type::Dragging) ++drags;
        if (e.type == GestureEvent::Type::DragEnd) ++drag_ends;
    }
    // Polled inside the step, so a test can tell what a step saw of finger 1 even if the finger is
    // up by the time run() returns; -1 means not held.
    void on_step() override { held_x = game().touch_held(1) ? game().touch_gx(1) : -1; }
};

class KeyListener : public Instance {
public:
    std::vector<Key> keys;
    void on_key(Key k, char32_t) override { keys.push_back(k); }
};

class Listener : public Instance {
public:
    std::vector<AsyncEvent> events;
    void on_async(const AsyncEvent& e) override { events.push_back(e); }
    // Exposed through fields() under the name "level", which is where the state dump tests look
    // for it.
    Value level = Value::none();
    void fields(FieldVisitor& v) override { v("level", level); }
};

class InputTest : public GameFixture {
protected:
    // The types have to be registered before a test names them in add_room or create.
    void SetUp() override {
        GameFixture::SetUp();
        TypeRegistry::get().add<Button>("t_button").sprite("spr_box32c");
        TypeRegistry::get().add<Listener>("t_listener");
        TypeRegistry::get().add<KeyListener>("t_key_listener");
    }
    // Runs with a script as the input source.
    void use_script(const std::string& text) {
        // A failed ASSERT here leaves only this helper; the calling test carries on with the input
        // source it had.
        std::string err;
        auto ev = parse_input_script(text, &err);
        ASSERT_TRUE(ev) << err;
        // The parsed events are moved into the new source, which services() then owns in place of
        // the former one.
        g().services().input = std::make_unique<ScriptInput>(std::move(*ev));
    }
};

TEST_F(InputTest, ScriptDrivesATouchOnAnInstance) {
    use_script(
        "# press on the button, release two frames later\n"
        "2 down 0 100 100\n"
        "4 up 0 100 100\n"
        "6 down 0 500 400   # away from it\n"
        "7 up 0 500 400\n");
    add_room("r", {{"t_button", "", 100, 100}});
    start("r");
    auto* b = g().first_as<Button>("t_button");
    // Ends on frame 2, the frame of the press; the next run(2) ends on frame 4, so the finger was
    // held 2 frames and the release makes a tap.
    run(2);
    EXPECT_EQ(b->presses, 1);
    EXPECT_TRUE(g().touch_held(0));
    run(2);
    EXPECT_EQ(b->releases, 1);
    EXPECT_EQ(g().first_released(), 0);
    EXPECT_EQ(b->taps, 1);
    run(3);
    EXPECT_EQ(b->presses, 1);         // the second press missed it
    EXPECT_EQ(b->global_presses, 2);  // but every press is global
    EXPECT_EQ(b->taps, 2);
}

// A press let go unmoved within half a second (15 frames) is a tap; held
// one frame longer it is only a press and a release.
TEST_F(InputTest, APressIsATapUpToFifteenFramesHeld) {
    use_script(
        "2 down 1 100 100\n"
        "17 up 1 100 100    # held 15 frames\n"
        "30 down 1 100 100\n"
        "46 up 1 100 100    # held 16 frames\n");
    add_room("r", {{"t_button", "", 100, 100}});
    start("r");
    const std::int64_t id = g().first("t_button")->id();
    // Looks the button up by id at each call, so no pointer is kept across the frames.
    auto taps = [&] { return static_cast<Button*>(g().find_id(id))->taps; };
    // Stops on the first release: 17 - 2 = 15 frames held, a tap. The next 30 frames reach 47,
    // past the second release, where 46 - 30 = 16 is one too many.
    run(17);
    EXPECT_EQ(taps(), 1);
    run(30);
    EXPECT_EQ(taps(), 1);
    EXPECT_EQ(static_cast<Button*>(g().find_id(id))->releases, 2);
}

TEST_F(InputTest, DragsReportEveryFrameAndFingersArePolled) {
    add_room("r", {{"t_button", "", 100, 100}});
    start("r");
    auto* b = g().first_as<Button>("t_button");
    // Finger 1, because that is the one on_step polls; the touch starts away from the button,
    // which still gets the drag events.
    down(1, 200, 200);
    run(1);
    EXPECT_EQ(b->held_x, 200);
    EXPECT_EQ(g().last_touch(), 1);
    move(1, 260, 200);  // past the drag threshold
    run(1);
    run(3);  // held still: a drag still reports each frame
    // Four frames have run since the move, yet three Dragging events are expected, so one of those
    // frames brings none.
    EXPECT_EQ(b->drags, 3);
    EXPECT_EQ(b->held_x, 260);
    up(1, 260, 200);
    run(1);
    EXPECT_EQ(b->drag_ends, 1);
    // The finger was down only 5 frames, short enough for a tap, but having moved it ends as a
    // drag instead.
    EXPECT_EQ(b->taps, 0);
    EXPECT_EQ(b->held_x, -1);
}

// A press and release in one frame (a fast click, a touchpad tap): the
// press, the release and the tap come in that frame as ever, and the touch is
// held through that frame's steps, so what acts on a held touch sees it.
TEST_F(InputTest, APressAndReleaseInOneFrameIsSeenHeldForThatFrame) {
    use_script(
        "3 down 1 100 100\n"
        "3 up 1 100 100\n"
        "6 down 1 100 100\n"
        "6 up 1 100 100\n"
        "6 down 1 104 100   # a double click within the frame\n"
        "6 up 1 104 100\n");
    add_room("r", {{"t_button", "", 100, 100}});
    start("r");
    auto* b = g().first_as<Button>("t_button");
    run(3);
    EXPECT_EQ(b->presses, 1);
    EXPECT_EQ(b->releases, 1);
    EXPECT_EQ(b->taps, 1);
    EXPECT_EQ(b->held_x, 100) << "held in the step of its press frame";
    EXPECT_EQ(g().first_released(), 1);
    // The touch is let go one frame late for polling, but that must not send a second release.
    run(1);
    EXPECT_EQ(b->held_x, -1);
    EXPECT_FALSE(g().touch_held(1));
    EXPECT_EQ(b->releases, 1);
    run(2);  // frame 6: both clicks
    // One press from frame 3 plus two in frame 6; held_x then shows the later click's 104, not
    // 100.
    EXPECT_EQ(b->presses, 3);
    EXPECT_EQ(b->releases, 3);
    EXPECT_EQ(b->taps, 3);
    EXPECT_EQ(b->held_x, 104);
    run(1);
    EXPECT_EQ(b->held_x, -1);
    EXPECT_EQ(b->releases, 3);
}

TEST_F(InputTest, TheFullScreenKeyTogglesTheWindowAndReachesNoInstance) {
    add_room("r");
    start("r");
    auto* k = dynamic_cast<KeyListener*>(g().create(0, 0, "t_key_listener"));
    ASSERT_NE(k, nullptr);
    const std::int64_t id = k->id();
    // The cast to a reference throws if the game runs with another renderer, which fails the test
    // at once.
    auto& screen = dynamic_cast<NullRenderer&>(g().renderer());
    RawInput key;
    key.type = RawInput::Type::KeyDown;
    key.key = Key::Fullscreen;
    g().inject(key);
    run(1);
    EXPECT_TRUE(screen.fullscreen());
    g().inject(key);
    // The same RawInput is reused for the second key, so inject must already have taken the first
    // event's values; the checks below expect both keys to count.
    key.key = Key::Back;
    g().inject(key);
    run(1);
    EXPECT_FALSE(screen.fullscreen());
    auto* after = dynamic_cast<KeyListener*>(g().find_id(id));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->keys, std::vector<Key>{Key::Back});
}

TEST_F(InputTest, ScriptErrorsNameTheLine) {
    std::string err;
    EXPECT_FALSE(parse_input_script("1 down 0 1 1\n2 hover 0 1 1\n", &err));
    EXPECT_NE(err.find("line 2"), std::string::npos);
    // Known words with values out of range are refused too: frame 0, finger 4 and an ad outcome of
    // "maybe".
    EXPECT_FALSE(parse_input_script("0 down 0 1 1\n", &err));
    EXPECT_FALSE(parse_input_script("3 down 4 1 1\n", &err));
    EXPECT_FALSE(parse_input_script("3 ad maybe\n", &err));
    // A # inside quotes belongs to the text and does not start a comment.
    auto ok = parse_input_script("5 text \"Ali # 1\"\n9 key back\n", &err);
    ASSERT_TRUE(ok);
    EXPECT_EQ((*ok)[0].text, "Ali # 1");
}

TEST_F(InputTest, HttpRepliesArriveAsAsyncEventsBetweenFrames) {
    add_room("r", {{"t_listener", "", 0, 0}});
    start("r");
    auto* l = g().first_as<Listener>("t_listener");
    int id = g().http().get("http://127.0.0.1:1/GetData?x=1");
    auto& fake = dynamic_cast<FakeHttpClient&>(g().http());
    // Answers the request by the id get() returned, so no network is needed; the listener hears of
    // it during the next run.
    fake.reply(id, 0, R"({"resGetData":[]})");
    run(1);
    // An ASSERT, since the lines below index events[0] and would read past an empty vector.
    ASSERT_EQ(l->events.size(), 1u);
    EXPECT_EQ(l->events[0].kind, AsyncEvent::Kind::Http);
    EXPECT_EQ(l->events[0].data.at("id").number(), id);
    EXPECT_EQ(l->events[0].data.at("status").number(), 0);
    EXPECT_EQ(l->events[0].data.at("result").text(), R"({"resGetData":[]})");
}

TEST_F(InputTest, RewardedVideoStandInFollowsTheScriptedOutcome) {
    use_script("3 ad closed\n");
    add_room("r", {{"t_listener", "", 0, 0}});
    start("r");
    auto* l = g().first_as<Listener>("t_listener");
    g().ads().load_rewarded("unit");
    // One frame beyond the loading time, so the loaded event has arrived before the list is read.
    run(OverlayAds::kLoadFrames + 1);
    auto types = [&] {
        std::vector<std::string> t;
        for (auto& e : l->events) t.push_back(e.data.at("type").text());
        return t;
    };
    EXPECT_EQ(types(), (std::vector<std::string>{"rewardedvideo_adloaded"}));
    EXPECT_EQ(l->events[0].data.at("id").number(), kAdsEventId);
    // Emptied so that the counts below cover this showing alone.
    l->events.clear();
    g().ads().show_rewarded();
    EXPECT_TRUE(g().ads().showing());
    run(3);
    EXPECT_FALSE(g().ads().showing());
    auto t = types();
    // Closing early reports the close without a watched event. The script's outcome serves this
    // one showing; the next has none left.
    EXPECT_EQ(std::count(t.begin(), t.end(), "rewardedvideo_watched"), 0);
    EXPECT_EQ(std::count(t.begin(), t.end(), "rewardedvideo_adclosed"), 1);

    // Unscripted, the video plays out and is watched.
    l->events.clear();
    g().ads().show_rewarded();
    run(OverlayAds::kVideoFrames + 2);
    t = types();
    EXPECT_EQ(std::count(t.begin(), t.end(), "rewardedvideo_watched"), 1);
}

TEST_F(InputTest, TextPromptIsAnsweredByTheScriptAndHidesInput) {
    use_script("4 text \"Maverick\"\n");
    add_room("r", {{"t_listener", "", 0, 0}, {"t_button", "", 100, 100}});
    start("r");
    auto* l = g().first_as<Listener>("t_listener");
    auto* b = g().first_as<Button>("t_button");
    down(1, 600, 300);  // held before the prompt opens
    run(1);
    int id = g().dialogs().get_string("Please enter your name(use the Latin Alphabet)", "");
    down(0, 100, 100);  // the open prompt takes the touch
    up(1, 600, 300);    // and the release, which still lets the finger go
    // Reaches frame 5, past the script's answer on frame 4. The press at 100,100 would hit the
    // button if the prompt let it through, hence presses of 0.
    run(4);
    EXPECT_FALSE(g().touch_held(1));
    EXPECT_EQ(b->presses, 0);
    ASSERT_EQ(l->events.size(), 1u);
    EXPECT_EQ(l->events[0].kind, AsyncEvent::Kind::Dialog);
    EXPECT_EQ(l->events[0].data.at("id").number(), id);
    EXPECT_EQ(l->events[0].data.at("status").number(), 1);
    EXPECT_EQ(l->events[0].data.at("result").text(), "Maverick");
}

TEST_F(InputTest, LinksOpenOnlyWebAddresses) {
    auto& sys = *g().services().system;
    EXPECT_TRUE(sys.open_url("https://example.org/sortie"));
    EXPECT_FALSE(sys.open_url("file:///etc/passwd"));
    // An https start is not enough: this address holds spaces and a semicolon and is refused.
    EXPECT_FALSE(sys.open_url("https://x.org/a b; rm -rf ~"));
    // Refused addresses are not recorded, so only the first call shows here.
    EXPECT_EQ(sys.opened().size(), 1u);
}

TEST_F(InputTest, StateDumpHoldsGlobalsInstancesAndFields) {
    // Static, because globals() is given their addresses, which must stay valid after the test
    // body returns.
    static Value coin1 = 5000;
    static Value missing;
    globals().add("t_coin1", &coin1);
    globals().add("t_missing", &missing);
    add_room("dumped", {{"t_listener", "", 12, 34}});
    start("dumped");
    g().first_as<Listener>("t_listener")->level = "3";
    // A deactivated instance must still be listed in the dump, marked by active being false.
    g().deactivate("t_listener");
    run(2);
    auto j = nlohmann::json::parse(g().dump_state());
    EXPECT_EQ(j["frame"], 2);
    EXPECT_EQ(j["room"], "dumped");
    EXPECT_EQ(j["globals"]["t_coin1"], 5000);
    EXPECT_TRUE(j["globals"]["t_missing"].is_null());
    ASSERT_EQ(j["instances"].size(), 1u);
    auto& i = j["instances"][0];
    EXPECT_EQ(i["type"], "t_listener");
    EXPECT_EQ(i["x"], 12);
    EXPECT_EQ(i["active"], false);
    // Set as text, so it is dumped as the string "3" and not as a number.
    EXPECT_EQ(i["fields"]["level"], "3");
    for (auto key : {"id", "y", "depth", "visible"}) EXPECT_TRUE(i.contains(key)) << key;
}

TEST_F(InputTest, StateDumpReplacesBytesThatAreNotUtf8) {
    // What a broken server reply leaves in a field must not end the dump.
    static Value reply = std::string("\x9a\xff ok");
    globals().add("t_reply", &reply);
    add_room("garbled", {{"t_listener", "", 0, 0}});
    start("garbled");
    // The byte c3 opens a two-byte UTF-8 sequence that the string cuts short.
    g().first_as<Listener>("t_listener")->level = std::string("v\xc3");
    run(1);
    std::string text;
    ASSERT_NO_THROW(text = g().dump_state());
    auto j = nlohmann::json::parse(text);
    // The bytes 9a and ff each become one U+FFFD, written ef bf bd in UTF-8, while the readable "
    // ok" after them is kept.
    EXPECT_EQ(j["globals"]["t_reply"], "\xef\xbf\xbd\xef\xbf\xbd ok");
    EXPECT_EQ(j["instances"][0]["fields"]["level"], "v\xef\xbf\xbd");
}

}  // namespace
}  // namespace sortie::test
