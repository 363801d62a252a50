// The level cards of both campaigns: one class and a row per level. A card
// decides once, when it is made, whether its level is open: the previous
// level's completion marker must be set and the total stars must reach the
// card's threshold. An open card shows the best stars per difficulty, the
// difficulty buttons and Play; a release on Play stores the difficulty and
// the level and goes to the level's room.
#pragma once

#include <array>
#include <string_view>

#include "campaign/kinds.hpp"
#include "engine/instance.hpp"

namespace sortie {

class Game;

// Level 1 of each campaign is always open and flown on easy only; the jet
// campaign's level 2 greys its Play button rather than the card.
enum class CardKind { First, Second, Template };

struct LevelCardRow {
    std::string_view type;
    bool heli;
    int level;
    int threshold;            // total stars needed
    int room_number;          // in the room order; -1: by name
    std::string_view room;    // the room by name, where the card names it
    CardKind kind;
};
// clang-format off
inline constexpr std::array<LevelCardRow, 87> kLevelCards = {{
    //  card                      heli  lvl stars room room by name   kind
    {kinds::kJetLevelCards[1],    false,  1,   0,  -1, "level1_room", CardKind::First},
    {kinds::kJetLevelCards[2],    false,  2,   3,  -1, "level2_room", CardKind::Second},
    {kinds::kJetLevelCards[3],    false,  3,   5,  42, "",            CardKind::Template},
    {kinds::kJetLevelCards[4],    false,  4,   7,  43, "",            CardKind::Template},
    {kinds::kJetLevelCards[5],    false,  5,   9,  44, "",            CardKind::Template},
    {kinds::kJetLevelCards[6],    false,  6,  15,  45, "",            CardKind::Template},
    {kinds::kJetLevelCards[7],    false,  7,  23,  47, "",            CardKind::Template},
    {kinds::kJetLevelCards[8],    false,  8,  28,  46, "",            CardKind::Template},
    {kinds::kJetLevelCards[9],    false,  9,  32,  48, "",            CardKind::Template},
    {kinds::kJetLevelCards[10],   false, 10,  39,  49, "",            CardKind::Template},
    {kinds::kJetLevelCards[11],   false, 11,  45,  50, "",            CardKind::Template},
    {kinds::kJetLevelCards[12],   false, 12,  50,  51, "",            CardKind::Template},
    {kinds::kJetLevelCards[13],   false, 13,  55,  52, "",            CardKind::Template},
    {kinds::kJetLevelCards[14],   false, 14,  58,  53, "",            CardKind::Template},
    {kinds::kJetLevelCards[15],   false, 15,  65,  54, "",            CardKind::Template},
    {kinds::kJetLevelCards[16],   false, 16,  75,  55, "",            CardKind::Template},
    {kinds::kJetLevelCards[17],   false, 17,  80,  56, "",            CardKind::Template},
    {kinds::kJetLevelCards[18],   false, 18,  92,  57, "",            CardKind::Template},
    {kinds::kJetLevelCards[19],   false, 19,  98,  58, "",            CardKind::Template},
    {kinds::kJetLevelCards[20],   false, 20, 100,  59, "",            CardKind::Template},
    {kinds::kJetLevelCards[21],   false, 21, 110,  60, "",            CardKind::Template},
    {kinds::kJetLevelCards[22],   false, 22, 120,  61, "",            CardKind::Template},
    {kinds::kJetLevelCards[23],   false, 23, 128,  62, "",            CardKind::Template},
    {kinds::kJetLevelCards[24],   false, 24, 135,  63, "",            CardKind::Template},
    {kinds::kJetLevelCards[25],   false, 25, 142,  64, "",            CardKind::Template},
    {kinds::kJetLevelCards[26],   false, 26, 150,  65, "",            CardKind::Template},
    {kinds::kJetLevelCards[27],   false, 27, 170,  66, "",            CardKind::Template},
    {kinds::kJetLevelCards[28],   false, 28, 180,  67, "",            CardKind::Template},
    {kinds::kJetLevelCards[29],   false, 29, 200,  71, "",            CardKind::Template},
    {kinds::kJetLevelCards[30],   false, 30, 221,  72, "",            CardKind::Template},
    {kinds::kJetLevelCards[31],   false, 31, 235,  73, "",            CardKind::Template},
    {kinds::kJetLevelCards[32],   false, 32, 240,  74, "",            CardKind::Template},
    {kinds::kJetLevelCards[33],   false, 33, 250,  75, "",            CardKind::Template},
    {kinds::kJetLevelCards[34],   false, 34, 259,  76, "",            CardKind::Template},
    {kinds::kJetLevelCards[35],   false, 35, 270,  77, "",            CardKind::Template},
    {kinds::kJetLevelCards[36],   false, 36, 280,  78, "",            CardKind::Template},
    {kinds::kJetLevelCards[37],   false, 37, 300,  79, "",            CardKind::Template},
    {kinds::kJetLevelCards[38],   false, 38, 320,  80, "",            CardKind::Template},
    {kinds::kJetLevelCards[39],   false, 39, 327,  81, "",            CardKind::Template},
    {kinds::kJetLevelCards[40],   false, 40, 332,  82, "",            CardKind::Template},
    {kinds::kJetLevelCards[41],   false, 41, 339,  83, "",            CardKind::Template},
    {kinds::kJetLevelCards[42],   false, 42, 341,  84, "",            CardKind::Template},
    {kinds::kJetLevelCards[43],   false, 43, 346,  85, "",            CardKind::Template},
    {kinds::kJetLevelCards[44],   false, 44, 350,  86, "",            CardKind::Template},
    {kinds::kJetLevelCards[45],   false, 45, 355,  87, "",            CardKind::Template},
    {kinds::kJetLevelCards[46],   false, 46, 360,  88, "",            CardKind::Template},
    {kinds::kJetLevelCards[47],   false, 47, 375,  89, "",            CardKind::Template},
    {kinds::kJetLevelCards[48],   false, 48, 385,  91, "",            CardKind::Template},
    {kinds::kJetLevelCards[49],   false, 49, 395,  92, "",            CardKind::Template},
    {kinds::kJetLevelCards[50],   false, 50, 405,  93, "",            CardKind::Template},
    {kinds::kJetLevelCards[51],   false, 51, 415,  94, "",            CardKind::Template},
    {kinds::kJetLevelCards[52],   false, 52, 420,  95, "",            CardKind::Template},
    {kinds::kJetLevelCards[53],   false, 53, 430,  96, "",            CardKind::Template},
    {kinds::kJetLevelCards[54],   false, 54, 435,  98, "",            CardKind::Template},
    {kinds::kJetLevelCards[55],   false, 55, 440,  99, "",            CardKind::Template},
    {kinds::kJetLevelCards[56],   false, 56, 445, 100, "",            CardKind::Template},
    {kinds::kJetLevelCards[57],   false, 57, 456, 101, "",            CardKind::Template},
    {kinds::kJetLevelCards[58],   false, 58, 475, 102, "",            CardKind::Template},
    {kinds::kJetLevelCards[59],   false, 59, 485, 103, "",            CardKind::Template},
    {kinds::kJetLevelCards[60],   false, 60, 495, 104, "",            CardKind::Template},
    {kinds::kJetLevelCards[61],   false, 61, 500, 105, "",            CardKind::Template},
    {kinds::kJetLevelCards[62],   false, 62, 510, 106, "",            CardKind::Template},
    {kinds::kJetLevelCards[63],   false, 63, 520, 107, "",            CardKind::Template},
    {kinds::kJetLevelCards[64],   false, 64, 528, 108, "",            CardKind::Template},
    {kinds::kJetLevelCards[65],   false, 65, 531, 109, "",            CardKind::Template},
    {kinds::kJetLevelCards[66],   false, 66, 540, 110, "",            CardKind::Template},
    {kinds::kJetLevelCards[67],   false, 67, 550, 111, "",            CardKind::Template},
    {kinds::kJetLevelCards[68],   false, 68, 570, 112, "",            CardKind::Template},
    {kinds::kJetLevelCards[69],   false, 69, 580, 113, "",            CardKind::Template},
    {kinds::kJetLevelCards[70],   false, 70, 590, 114, "",            CardKind::Template},
    {kinds::kJetLevelCards[71],   false, 71, 600, 115, "",            CardKind::Template},
    {kinds::kJetLevelCards[72],   false, 72, 610, 116, "",            CardKind::Template},
    {kinds::kJetLevelCards[73],   false, 73, 615, 117, "",            CardKind::Template},
    {kinds::kJetLevelCards[74],   false, 74, 620, 118, "",            CardKind::Template},
    {kinds::kJetLevelCards[75],   false, 75, 630, 119, "",            CardKind::Template},
    {kinds::kJetLevelCards[76],   false, 76, 640, 120, "",            CardKind::Template},
    {kinds::kJetLevelCards[77],   false, 77, 670, 121, "",            CardKind::Template},
    {kinds::kHeliLevelCards[1],   true,   1,   0,  31, "",            CardKind::First},
    {kinds::kHeliLevelCards[2],   true,   2,  20,  32, "",            CardKind::Template},
    {kinds::kHeliLevelCards[3],   true,   3,  30,  33, "",            CardKind::Template},
    {kinds::kHeliLevelCards[4],   true,   4,  40,  34, "",            CardKind::Template},
    {kinds::kHeliLevelCards[5],   true,   5,  50,  35, "",            CardKind::Template},
    {kinds::kHeliLevelCards[6],   true,   6,  60,  36, "",            CardKind::Template},
    {kinds::kHeliLevelCards[7],   true,   7,  70,  37, "",            CardKind::Template},
    {kinds::kHeliLevelCards[8],   true,   8,  80,  38, "",            CardKind::Template},
    {kinds::kHeliLevelCards[9],   true,   9,  90,  39, "",            CardKind::Template},
    {kinds::kHeliLevelCards[10],  true,  10, 100,  40, "",            CardKind::Template},
}};
// clang-format on

// 1 open, 0 locked; each card sets its own level's flag when it is made.
inline std::array<double, 78> lock_level{};   // lock_level1 .. lock_level77
inline std::array<double, 11> lock_levelh{};  // lock_levelh1 .. lock_levelh10

// Where a card's elements stand, from the card's own position.
struct CardOffset {
    double x, y;
};
inline constexpr CardOffset kTargetIcon{29, 100};
inline constexpr CardOffset kEasyButton{32, 134}, kEasyStars{151, 137};
inline constexpr CardOffset kHardButton{32, 166}, kHardStars{151, 169};
inline constexpr CardOffset kVeryHardButton{32, 198}, kVeryHardStars{151, 201};
inline constexpr CardOffset kPlayButton{95, 251};
inline constexpr CardOffset kScoreText{86, 3}, kThresholdText{91, 187}, kNumberText{105, 40};

// The card's grey once its Play has been released on.
inline constexpr Color kPlayedGrey{0x80, 0x80, 0x80};

// The battle pictures a card asks to have ready before it leaves, in the
// order it asks; the last request's answer decides. A helicopter card asks
// for all but the first.
inline constexpr std::array<std::string_view, 13> kBattlePreload = {
    "battlefield", "structures", "flight", "weapons", "fx", "battlefield", "structures",
    "flight", "weapons", "fx", "results", "continue", "battlefield",
};

class LevelCard : public Instance {
public:
    int cont_le = 0;      // level number
    int sta = 0;          // total stars needed
    int room_g = -1;      // room number
    int tru_or_fa = 0;    // open when made
    double esee = 0, harr = 0, verhar = 0;  // best stars per difficulty
    double sub_star = 0;  // level score
    int select1 = 1;      // chosen difficulty
    InstanceRef b, c, d;               // easy, hard, very-hard buttons
    InstanceRef star1, star2, star3;   // their star rows
    InstanceRef f;                     // Play
    InstanceRef icon;                  // target icon ("g")
    int played = 0;       // Play has been released on

    const LevelCardRow& row() const;
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void fields(FieldVisitor& v) override;

private:
    void make_elements();
    void choose(int difficulty);
    void play();
};

// The pieces a card puts on itself: the target icon, the difficulty buttons
// and the star rows. The icon and the easy button open sideways.
struct CardPieceRow {
    bool opens;
};
inline constexpr CardPieceRow kOpensSideways{true}, kStandsAtOnce{false};

class CardPiece : public Instance {
public:
    static constexpr double kOpenStep = 0.1;
    void on_create() override;
    void on_step() override;
};

// The Play button: a slow blink, and a press that fills the mission loadout
// and puts up the loading overlay. The release is the card's business.
class LevelPlayButton : public Instance {
public:
    static constexpr int kFadeIn = 0, kFadeOut = 1;
    static constexpr double kFadeStep = 0.01, kPressedScale = 1.1;

    void on_create() override;
    void on_timer(int n) override;
    void on_touch(const TouchEvent& e) override;
};

// The room a card's level is flown in.
std::string_view card_room(Game& g, const LevelCardRow& row);
// The row of a level (heli or jet), or nullptr.
const LevelCardRow* card_row(bool heli, int level);

void register_level_card_types();
void register_level_card_globals();

}  // namespace sortie
