// Gzip answers made of one shared deflated lead and an end of each answer's
// own, and the reading of Accept-Encoding that decides who gets them.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "http_client.hpp"
#include "server/gzip_answer.hpp"

namespace {

using sortie::server::accepts_gzip;
using sortie::server::append_gzip_end;
using sortie::server::gzip_lead;

TEST(GzipAnswer, AcceptEncodingTakesGzipOnlyWhenOffered) {
    struct Case {
        const char* header;
        bool gzip;
    };
    const Case cases[] = {
        {"", false},
        {"identity", false},
        {"deflate", false},
        {"gzipped", false},
        {"gzip", true},
        {"GZip", true},
        {"x-gzip", true},
        {"deflate, gzip, br, zstd", true},  // what libcurl offers
        {" br ,\tgzip ", true},
        {"gzip;q=0", false},
        {"gzip; q=0.000", false},
        {"gzip ; Q=0.", false},
        {"gzip;q=0.5", true},
        {"gzip;q=1", true},
        {"gzip;level=1;q=0", false},
        {"*", true},
        {"*;q=0", false},
        {"br, *", true},
        {"gzip;q=0, *", false},   // refused by name: a star does not bring it back
        {"*;q=0, gzip", true},
        {"gzip, gzip;q=0", true},  // the first naming counts
        {",,gzip,", true},
    };
    for (const Case& c : cases) EXPECT_EQ(accepts_gzip(c.header), c.gzip) << '"' << c.header << '"';
}

// Every lead with every end reads back as the two texts one after the other,
// the gzip check value and length included, and one lead serves many ends.
TEST(GzipAnswer, OneLeadWithAnyEndInflatesToTheWholeText) {
    std::mt19937 random(7);
    auto noise = [&](std::size_t n) {
        std::string s(n, '\0');
        for (char& c : s) c = static_cast<char>(random());
        return s;
    };
    std::string rows;
    for (int i = 0; i < 2000; ++i) rows += R"({"Name":"Pilot)" + std::to_string(i) + R"(","Score":)" + std::to_string(i * 7) + "},";
    const std::string leads[] = {"", "{", noise(3000), rows};
    const std::string ends[] = {"", "}]}", noise(700), std::string(65535, 'z')};
    for (const std::string& text : leads) {
        const auto lead = gzip_lead(text);
        EXPECT_EQ(lead.bytes.substr(0, 3), "\x1f\x8b\x08");
        for (const std::string& end : ends) {
            std::string tail;
            append_gzip_end(tail, lead, end);
            EXPECT_EQ(sortie::test::gunzip(lead.bytes + tail), text + end) << text.size() << " + " << end.size();
        }
    }
    EXPECT_LT(gzip_lead(rows).bytes.size(), rows.size() / 4);
    std::string tail;
    EXPECT_THROW(append_gzip_end(tail, gzip_lead("x"), std::string(65536, 'z')), std::length_error);
}

}  // namespace
