// The avatar room `select_profile_room`: 72 avatar tiles (seven free, the
// rest unlocked together for 700 coins), the tick on the chosen one, the
// settings panel's avatar button (350 coins a visit) and the lock overlay.
#pragma once

#include <array>
#include <string_view>

#include "engine/instance.hpp"
#include "online/name_keyboard.hpp"

namespace sortie {

inline constexpr int kAvatarFrames = 74;  // frames 0..73 are avatars
inline constexpr int kLockFrame = 74;
inline constexpr int kFreeAvatars = 7;    // 0..6
inline constexpr double kAvatarEntryPrice = 350, kAvatarEntryCounter = 25;
inline constexpr double kUnlockPrice = 700, kUnlockCounter = 3;
inline constexpr double kTickOffset = 22;

struct AvatarTileRow {
    int avatar;
    std::string_view type;
};
// 48 and 63 have no tile.
// clang-format off
inline constexpr std::array<AvatarTileRow, 72> kAvatarTiles = {{
    {0,  "profile_image_obj0"},                 {1,  "profile_image_obj01"},
    {2,  "profile_image_obj011"},               {3,  "profile_image_obj0111"},
    {4,  "profile_image_obj01111"},             {5,  "profile_image_obj011111"},
    {6,  "profile_image_obj0111111"},           {7,  "profile_image_obj01111111"},
    {8,  "profile_image_obj011111118"},         {9,  "profile_image_obj02"},
    {10, "profile_image_obj012"},               {11, "profile_image_obj0112"},
    {12, "profile_image_obj01112"},             {13, "profile_image_obj011112"},
    {14, "profile_image_obj0111112"},           {15, "profile_image_obj01111112"},
    {16, "profile_image_obj011111111"},         {17, "profile_image_obj01111111_17"},
    {18, "profile_image_obj021"},               {19, "profile_image_obj0121"},
    {20, "profile_image_obj01121"},             {21, "profile_image_obj011121"},
    {22, "profile_image_obj0111121"},           {23, "profile_image_obj01111121"},
    {24, "profile_image_obj011111121"},         {25, "profile_image_obj0111111111"},
    {26, "profile_image_obj01111111_26"},       {27, "profile_image_obj0211"},
    {28, "profile_image_obj01211"},             {29, "profile_image_obj011211"},
    {30, "profile_image_obj0111211"},           {31, "profile_image_obj01111211"},
    {32, "profile_image_obj011111211"},         {33, "profile_image_obj0111111211"},
    {34, "profile_image_obj01111111111"},       {35, "profile_image_obj01111111_2_35"},
    {36, "profile_image_obj0212"},              {37, "profile_image_obj01212"},
    {38, "profile_image_obj011212"},            {39, "profile_image_obj0111212"},
    {40, "profile_image_obj01111212"},          {41, "profile_image_obj011111212"},
    {42, "profile_image_obj0111111212"},        {43, "profile_image_obj01111111112"},
    {44, "profile_image_obj0112111"},           {45, "profile_image_obj01111111_261"},
    {46, "profile_image_obj02111"},             {47, "profile_image_obj012111"},
    {49, "profile_image_obj01112111"},          {50, "profile_image_obj011112111"},
    {51, "profile_image_obj0111112111"},        {52, "profile_image_obj01111112111"},
    {53, "profile_image_obj011111111111"},      {54, "profile_image_obj01111111_2_3__54"},
    {55, "profile_image_obj02121"},             {56, "profile_image_obj012121"},
    {57, "profile_image_obj0112121"},           {58, "profile_image_obj01112121"},
    {59, "profile_image_obj011112121"},         {60, "profile_image_obj0111112121"},
    {61, "profile_image_obj01111112121"},       {62, "profile_image_obj011111111121"},
    {64, "profile_image_obj021111"},            {65, "profile_image_obj0121111"},
    {66, "profile_image_obj01121111"},          {67, "profile_image_obj011121111"},
    {68, "profile_image_obj0111121111"},        {69, "profile_image_obj01111121111"},
    {70, "profile_image_obj011111121111"},      {71, "profile_image_obj0111111111111"},
    {72, "profile_image_obj01111111_2611"},     {73, "profile_image_obj01111111_2_3__73"},
}};
// clang-format on

bool avatars_unlocked();

class AvatarTile : public Instance {
public:
    void on_create() override;
    void on_touch(const TouchEvent& e) override;
    int avatar() const;
};

class AvatarTick : public Instance {
public:
    double last_x = 10, last_y = 10;
    bool first = true;
    void on_create() override;
    void on_room_start() override;
    void on_step() override;
    void fields(FieldVisitor& v) override;
};

class AvatarUnlockButton : public Instance {
public:
    void on_step() override;
    void on_touch(const TouchEvent& e) override;
};

class AvatarLockOverlay : public Instance {
public:
    void on_create() override;
    void on_touch(const TouchEvent& e) override;
};

class AvatarButton : public PanelBuyButton {
protected:
    double dx() const override { return -20; }
    double dy() const override { return -128; }
    void buy() override;
};

}  // namespace sortie
