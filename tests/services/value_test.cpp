/*
 * Fixes how a Value turns into text and numbers and when two are equal. number_text() prints whole
 * numbers bare and others with two decimals; Value adds an empty kind and text that may spell a
 * number. Reading text as a number is separate from equality, which keeps text and number apart.
 */
#include <gtest/gtest.h>

#include "engine/value.hpp"

using namespace sortie;

TEST(NumberText, IntegersHaveNoDecimals) {
    EXPECT_EQ(number_text(0), "0");
    EXPECT_EQ(number_text(5000), "5000");
    EXPECT_EQ(number_text(-10), "-10");
    EXPECT_EQ(number_text(-0.0), "0");
    EXPECT_EQ(number_text(1e12), "1000000000000");
}

TEST(NumberText, OthersHaveTwoDecimals) {
    EXPECT_EQ(number_text(0.5), "0.50");
    EXPECT_EQ(number_text(3.14159), "3.14");
    EXPECT_EQ(number_text(-2.25), "-2.25");
}

TEST(NumberText, RoundingNoiseCountsAsWhole) {
    double x = 0.8;
    // Each 0.1 is inexact, so x ends a tiny way off 0; it must still print as "0", not "0.00" or
    // "-0.00".
    for (int i = 0; i < 8; ++i) x -= 0.1;
    EXPECT_EQ(number_text(x), "0");
    EXPECT_EQ(number_text(0.1 + 0.2 - 0.3 + 7), "7");
}

TEST(ValueText, KindsAndForms) {
    EXPECT_TRUE(Value().is_none());
    EXPECT_EQ(Value().text(), "");
    EXPECT_EQ(Value(12).text(), "12");
    EXPECT_EQ(Value(1.5).text(), "1.50");
    EXPECT_EQ(Value("Buildings").text(), "Buildings");
    EXPECT_DOUBLE_EQ(Value("Buildings").real(), 0.0);
}

TEST(ValueNumber, TextThatReadsAsANumber) {
    EXPECT_DOUBLE_EQ(Value("1200").number(), 1200.0);
    EXPECT_TRUE(Value("1200").is_numeric());
    EXPECT_DOUBLE_EQ(Value(" -3.5 ").number(), -3.5);
    EXPECT_DOUBLE_EQ(Value("+7").number(), 7.0);
    EXPECT_DOUBLE_EQ(Value(".5").number(), 0.5);
    EXPECT_DOUBLE_EQ(Value("1e3").number(), 1000.0);
    // A line end round a number, as a web page answers it, is a blank too.
    for (const char* s : {"113\n", "113\r\n", "\n113", " 113\t\r\n"}) {
        EXPECT_TRUE(Value(s).is_numeric()) << s;
        EXPECT_DOUBLE_EQ(Value(s).number(), 113.0) << s;
    }
    // "1200" is still a text: it is not the number 1200.
    EXPECT_NE(Value("1200"), Value(1200));
}

TEST(ValueNumber, TextThatDoesNot) {
    // The whole text must be a plain decimal number, with blanks only round it: "12abc" has no
    // partial reading, and nan, inf and 0x10, which strtod() would take, give 0.
    for (const char* s : {"", " ", "\n", "\r\n", "1\n2", "abc", "12abc", "+-5", "+", "-", ".", "nan", "inf", "Infinity", "0x10"}) {
        EXPECT_FALSE(Value(s).is_numeric()) << s;
        EXPECT_DOUBLE_EQ(Value(s).number(), 0.0) << s;
    }
    EXPECT_FALSE(Value().is_numeric());
}

TEST(ValueEquality, KindsAndTolerance) {
    EXPECT_EQ(Value(), Value::none());
    EXPECT_NE(Value(), Value(0));
    EXPECT_NE(Value(0), Value("0"));
    // 0.1 + 0.2 comes to 0.30000000000000004, so equality needs a tolerance.
    EXPECT_EQ(Value(0.3), Value(0.1 + 0.2));
    EXPECT_EQ(Value(true), Value(1));
}
