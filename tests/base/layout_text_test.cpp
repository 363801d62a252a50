// The base layout text: what the editor writes reads back as the same
// pieces, and a text that another player's device could have forged is
// refused whole with a message.
#include <gtest/gtest.h>

#include "net/base_layout_text.hpp"

namespace sortie::net {
namespace {

// Checks the text form of a base in both directions: pieces are written, read back and written
// again, and malformed or impossible texts are turned down. Reading gives a flag, a message and
// the pieces, and a refusal must come with a message and without pieces.
TEST(LayoutText, WrittenAndReadBackGivesTheSamePiecesToTwoDecimals) {
    std::vector<LayoutPiece> in = {{find_piece_kind("M_1"), 412.3456, 910, 1.5},
                                   {find_piece_kind("N_1"), 600.25, 902, -1},
                                   {find_piece_kind("B_4"), 412, -12.004, -1.2}};
    const std::string text = write_layout(in);
    // Whole numbers are written bare and others with two decimals, so 412.3456 becomes 412.35 and
    // -12.004 becomes -12.00, which still keeps its decimals.
    EXPECT_EQ(text, "M_1:412.35:910:1.50:*N_1:600.25:902:-1:*B_4:412:-12.00:-1.20:*");
    const LayoutRead back = read_layout(text);
    ASSERT_TRUE(back.ok) << back.message;
    ASSERT_EQ(back.pieces.size(), 3u);
    EXPECT_EQ(back.pieces[0].kind->type, "M_1");
    EXPECT_DOUBLE_EQ(back.pieces[0].x, 412.35);
    EXPECT_DOUBLE_EQ(back.pieces[1].xscale, -1);
    EXPECT_DOUBLE_EQ(back.pieces[2].y, -12);
    // The second trip starts from values already rounded, so it must not shift them further.
    const LayoutRead again = read_layout(write_layout(back.pieces));
    ASSERT_TRUE(again.ok);
    EXPECT_DOUBLE_EQ(again.pieces[2].y, -12);
    EXPECT_TRUE(read_layout("").ok);
}

TEST(LayoutText, AForgedLayoutIsRefusedWholeWithAMessage) {
    std::string thirty_soldiers;
    // Eleven equal B_4 records, so that their number is what the reader has to object to.
    for (int i = 0; i < 11; ++i) thirty_soldiers += "B_4:10:900:1:*";
    const struct {
        std::string text;
        const char* why;
    } cases[] = {
        {"M_1:1:900:1:*obj_airplane:2:900:1:*", "a type outside the catalogue"},
        {"M_1:1:900:1:*room_look:2:900:1:*", "an object of another kind"},
        {thirty_soldiers, "more of a kind than its slot sells"},
        {"N_1:1:900:1:*N_2:2:900:1:*", "two symbols"},
        {"M_1:nan:900:1:*", "not a number"},
        {"M_1:inf:900:1:*", "infinite"},
        {"M_1:1e999:900:1:*", "an exponent"},
        {"M_1:1:900:0:*", "a zero size"},
        {"M_1:1:900:0.001:*", "a size that keeps to nothing at a hundredth"},
        {"M_1:90000:900:1:*", "outside the base"},
        {"M_1:-300:1300:1:*", "a main item left of the room, in the margin"},
        {"T_1:1:900:1:*M_4:20000.01:1300:1:*", "a main item right of the room, in the margin"},
        {"M_11:300:-10:1:*", "a main item above the room"},
        {"M_1:1:900:*", "three fields"},
        {"M_1:1:900:1:5:*", "five fields"},
        {"M_1:1:900:1:*M_1:2:9", "a record without its end"},
        {std::string(kMaxLayoutLength + 1, 'x'), "too long"},
    };
    for (const auto& c : cases) {
        // Several texts begin with a valid record, so an empty piece list shows that reading does
        // not keep what came before the error. The scale 0.001 is refused because it would be
        // written as 0.00.
        const LayoutRead r = read_layout(c.text);
        EXPECT_FALSE(r.ok) << c.why;
        EXPECT_TRUE(r.pieces.empty()) << c.why;
        EXPECT_FALSE(r.message.empty()) << c.why;
    }
}

}  // namespace
}  // namespace sortie::net
