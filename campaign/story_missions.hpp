// The story missions: the controllers that script them (the operations'
// escorts, alarms and clocks, and the Mersad stream of ground units).
#pragma once

#include <array>
#include <string_view>

#include "battlefield/kinds.hpp"
#include "campaign/endless.hpp"
#include "engine/instance.hpp"
#include "engine/object_type.hpp"
#include "flight/kinds.hpp"
#include "shell/rooms.hpp"

namespace sortie {

// ---- mission controllers ---------------------------------------------------------

// The weapon buttons a story mission takes away: both big bombs, the flare,
// the guided missile and the cluster bomb.
inline constexpr std::array<std::string_view, 5> kStoryRemovedButtons = {
    kinds::kBigBombButton, kinds::kSecondBigBombButton, kinds::kFlareButton, kinds::kGuidedMissileButton,
    kinds::kClusterBombButton};

// Where the oserak run happens: it is flown from the right toward x 0.
namespace oserak {
inline constexpr double kEscortA[2] = {29339, 649}, kEscortB[2] = {29386, 859}, kEscortC[2] = {29305, 500};
inline constexpr double kLate[2] = {29339, 649};
inline constexpr double kPace = 900;       // escort c matches the jet's pace beyond this gap
inline constexpr double kDive = 18113;     // escort c dives; the jet high past it is warned
inline constexpr double kRelease = 13413;  // the jet high past it releases the site
inline constexpr double kCAttack = 8498;
inline constexpr double kRun = 8264;
inline constexpr double kAlarm = 8268;
inline constexpr double kTurnBack = 5075;
inline constexpr double kHighLine = 1421;
inline constexpr double kLow = 1577;
inline constexpr double kTopUpX[2] = {2800, 3100}, kTopUpY[2] = {0, 1166};
}  // namespace oserak
inline constexpr double kBaghdadWingman[2] = {48339, 1649};
inline constexpr double kBaghdadRelease = 16819;

class StoryController : public Instance {
public:
    enum Timer : int { kScript = 0, kButtons, kAlarmTimer, kTopUp, kSpeedWarning };
    InstanceRef a, b, c, d, e;
    int cr1 = 0, cr2 = 0, upp = 0, back = 0, back1 = 0, alm = 0;

    void on_create() override;
    void on_timer(int n) override;
    void fields(FieldVisitor& v) override;

    // The fuel this room's mission burns a frame in flight (0 elsewhere), from
    // the room's row.
    static double fuel_rate(std::string_view room);

private:
    void script();
    void oserak_script(Instance& jet);
    void baghdad_script(Instance& jet);
    void alarm();
};

// A controller that forces a load of 8 bombs and streams ground units.
class MersadController : public Instance {
public:
    enum Timer : int { kLoad = 0, kSpawn };
    static constexpr int kMaxUnits = 200;
    static constexpr double kCrowd = 25;
    int num = 0;
    void on_create() override;
    void on_timer(int n) override;
    void fields(FieldVisitor& v) override;
};
// Its spawn list by roster number; 540 stands in it twice.
inline constexpr std::array<int, 13> kMersadSpawnList = {540, 543, 544, 546, 547, 548, 549, 554, 540, 555, 558, 561, 563};
// What a roster number sends in: the ground units of the helicopter levels
// (rows as the endless roster's).
// clang-format off
inline constexpr std::array<RosterRow, 12> kMersadRoster = {{
    {540, kinds::kApc},      {543, kinds::kApc2},  {544, kinds::kLightTank},     {546, kinds::kTruck},
    {547, kinds::kTroopCarrier},    {548, kinds::kArmouredCar},  {549, kinds::kHeavyTank},  {554, kinds::kHeavyTank3},
    {555, kinds::kPickup},   {558, kinds::kMgTank}, {561, kinds::kJeep}, {563, kinds::kFamilyLightTank},
}};
// clang-format on

}  // namespace sortie
