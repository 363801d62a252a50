/*
 * Checks the conversion between Value, with its maps and lists, and JSON, both as json objects and
 * as text. Kinds that Value cannot hold, such as nested arrays and objects, turn into none, while
 * text that does not parse to the expected container yields an empty optional.
 */
#include <gtest/gtest.h>

#include "engine/json_value.hpp"

using namespace sortie;
using nlohmann::json;

TEST(JsonValue, ScalarsBothWays) {
    EXPECT_TRUE(to_json(Value()).is_null());
    // Whole numbers are written without a fraction, although a parsed 0 counts as real further
    // down.
    EXPECT_EQ(to_json(Value(5000)).dump(), "5000");
    EXPECT_EQ(to_json(Value(-10)).dump(), "-10");
    EXPECT_EQ(to_json(Value(2.5)).dump(), "2.5");
    EXPECT_EQ(to_json(Value("Buildings")).dump(), "\"Buildings\"");

    EXPECT_TRUE(value_from_json(json(nullptr)).is_none());
    // Booleans become 1 and 0, so they do not survive a round trip as booleans.
    EXPECT_EQ(value_from_json(json(true)), Value(1));
    EXPECT_EQ(value_from_json(json(false)), Value(0));
    EXPECT_EQ(value_from_json(json(42)), Value(42));
    EXPECT_EQ(value_from_json(json(1.25)), Value(1.25));
    EXPECT_EQ(value_from_json(json("x")), Value("x"));
    EXPECT_TRUE(value_from_json(json::array({1, 2})).is_none());
    EXPECT_TRUE(value_from_json(json::object()).is_none());
}

TEST(JsonValue, TextZeroIsNotNumberZero) {
    auto m = map_from_json_text(R"({"Return":"0","Other":0})");
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->at("Return").is_text());
    EXPECT_TRUE(m->at("Other").is_real());
}

TEST(JsonValue, MapRoundTripKeepsEveryKind) {
    ValueMap m{{"Damage_su_24", 5000}, {"Damage_su_25", -10}, {"Targets", "Buildings"},
               {"speed", 7.25}, {"gone", Value::none()}, {"name", "P\xc3\xa9lican"}, {"empty", ""}};
    std::string text = map_to_json_text(m);
    auto back = map_from_json_text(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, m);
    // A none entry is written as null and keeps its key; it is not dropped.
    ASSERT_TRUE(back->count("gone"));
    EXPECT_TRUE(back->at("gone").is_none());
    EXPECT_EQ(back->at("Damage_su_24").text(), "5000");
}

TEST(JsonValue, MapFromTextRefusesWhatIsNotAnObject) {
    EXPECT_FALSE(map_from_json_text(""));
    EXPECT_FALSE(map_from_json_text("not json"));
    EXPECT_FALSE(map_from_json_text("[1,2]"));
    EXPECT_FALSE(map_from_json_text("42"));
    EXPECT_FALSE(map_from_json_text("{\"a\":1"));
    // An empty object is a success holding an empty map, unlike the failures above.
    auto empty = map_from_json_text("{}");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    // An unsupported member becomes none by itself; the rest of the map is kept.
    auto nested = map_from_json_text(R"({"a":[1],"b":{"c":1},"d":2})");
    ASSERT_TRUE(nested);
    EXPECT_TRUE(nested->at("a").is_none());
    EXPECT_TRUE(nested->at("b").is_none());
    EXPECT_EQ(nested->at("d"), Value(2));
}

TEST(JsonValue, ListsBothWays) {
    ValueList l{1, "two", Value::none(), 3.5};
    auto back = list_from_json_text(list_to_json_text(l));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, l);
    EXPECT_FALSE(list_from_json(json::object()));
    EXPECT_EQ(list_to_json(l).dump(), R"([1,"two",null,3.5])");
}

TEST(JsonValue, NlohmannHooks) {
    // The conversions are hooked into the library, so plain construction and get work on these
    // types.
    json j = Value("x");
    EXPECT_EQ(j, json("x"));
    Value v = json(3).get<Value>();
    EXPECT_EQ(v, Value(3));
    json jm = ValueMap{{"a", 1}, {"b", Value::none()}};
    EXPECT_EQ(jm.dump(), R"({"a":1,"b":null})");
}

TEST(JsonValue, BadUtf8DoesNotThrow) {
    // 0xff cannot occur in UTF-8, and the library's dump throws on it by default. The literal is
    // split so that b is not read as another hex digit.
    ValueMap m{{"name", std::string("a\xff" "b")}};
    std::string text;
    EXPECT_NO_THROW(text = map_to_json_text(m));
    EXPECT_TRUE(map_from_json_text(text));
}
