// The base's type names: the pieces of a player's base, the editor's frame and tabs, the hub's base buttons.
// A name used through its constant is checked when the code compiles: a
// misspelling fails there instead of finding nothing in a running game.
// Room files and saves keep the names themselves.
#pragma once

#include <string_view>

#include "net/base_catalogue.hpp"

namespace sortie::kinds {

// A piece's type name is also its name in the layout text the game server
// checks, so each piece's constant is read from the catalogue's row: a name
// the catalogue does not hold stops the compile.
// The search returns from its loop: the sanitizer build cannot compare a
// found pointer with null while it compiles.
consteval std::string_view catalogue_piece(std::string_view type) {
    for (const net::PieceKind& k : net::kCatalogue)
        if (k.type == type) return k.type;
    throw "not a piece of the base catalogue";
}

// The main items.
inline constexpr std::string_view kGasTank         = catalogue_piece("M_1");  // the gas tank, parent of the other main items
inline constexpr std::string_view kReservoir       = catalogue_piece("M_2");  // the reservoir
inline constexpr std::string_view kPowerhouse      = catalogue_piece("M_3");  // the powerhouse
inline constexpr std::string_view kHeadquarters    = catalogue_piece("M_4");  // the main building
inline constexpr std::string_view kBarracks        = catalogue_piece("M_5");  // the small barracks
inline constexpr std::string_view kWideBarracks    = catalogue_piece("M_6");  // the wide barracks
inline constexpr std::string_view kAcademy         = catalogue_piece("M_7");  // the academy
inline constexpr std::string_view kTallBarracks    = catalogue_piece("M_8");  // the two-floor barracks
inline constexpr std::string_view kAmmunitionDepot = catalogue_piece("M_9");  // the ammunition depot
inline constexpr std::string_view kSilo            = catalogue_piece("M_10");  // the silo
inline constexpr std::string_view kTrainStation    = catalogue_piece("M_11");  // the train station, which brings the train

// The defences.
inline constexpr std::string_view kBallisticLauncher   = catalogue_piece("B_3");  // the ballistic missile launcher
inline constexpr std::string_view kBaseSoldier         = catalogue_piece("B_4");  // the base's soldier
inline constexpr std::string_view kBarrageBalloon      = catalogue_piece("B_5");  // the barrage balloon
inline constexpr std::string_view kJammingStation      = catalogue_piece("B_6");  // the electronic-warfare station
inline constexpr std::string_view kBaseFlakGun         = catalogue_piece("B_7");  // the flak gun
inline constexpr std::string_view kBaseGunNest         = catalogue_piece("B_8");  // the machine-gun nest
inline constexpr std::string_view kHiddenLaunchers     = catalogue_piece("B_9");  // the hidden missiles
inline constexpr std::string_view kBaseMissileLauncher = catalogue_piece("B_10");  // the missile launcher
inline constexpr std::string_view kBaseMissileVehicle  = catalogue_piece("B_11");  // the missile vehicle
inline constexpr std::string_view kBaseFlakTank        = catalogue_piece("B_12");  // the flak tank
inline constexpr std::string_view kBaseTwinGunTank     = catalogue_piece("B_13");  // the twin-gun tank

// The symbols: one emblem a base, told apart by their pictures alone.
inline constexpr std::string_view kEmblem1  = catalogue_piece("N_1");  // the first emblem, parent of the others
inline constexpr std::string_view kEmblem2  = catalogue_piece("N_2");  // the second emblem
inline constexpr std::string_view kEmblem3  = catalogue_piece("N_3");  // the third emblem
inline constexpr std::string_view kEmblem4  = catalogue_piece("N_4");  // the fourth emblem
inline constexpr std::string_view kEmblem5  = catalogue_piece("N_5");  // the fifth emblem
inline constexpr std::string_view kEmblem6  = catalogue_piece("N_6");  // the sixth emblem
inline constexpr std::string_view kEmblem7  = catalogue_piece("N_7");  // the seventh emblem
inline constexpr std::string_view kEmblem8  = catalogue_piece("N_8");  // the eighth emblem
inline constexpr std::string_view kEmblem9  = catalogue_piece("N_9");  // the ninth emblem
inline constexpr std::string_view kEmblem10 = catalogue_piece("N_10");  // the tenth emblem

// The flags.
inline constexpr std::string_view kFlagBritain      = catalogue_piece("F_1");  // the flag of Britain
inline constexpr std::string_view kFlagGermany      = catalogue_piece("F_2");  // the flag of Germany
inline constexpr std::string_view kFlagUnitedStates = catalogue_piece("F_3");  // the flag of the United States
inline constexpr std::string_view kFlagRussia       = catalogue_piece("F_4");  // the flag of Russia
inline constexpr std::string_view kFlagSouthKorea   = catalogue_piece("F_5");  // the flag of South Korea
inline constexpr std::string_view kFlagIran         = catalogue_piece("F_6");  // the flag of Iran
inline constexpr std::string_view kFlagFrance       = catalogue_piece("F_7");  // the flag of France
inline constexpr std::string_view kFlagChina        = catalogue_piece("F_8");  // the flag of China
inline constexpr std::string_view kFlagEgypt        = catalogue_piece("F_9");  // the flag of Egypt
inline constexpr std::string_view kFlagJapan        = catalogue_piece("F_10");  // the flag of Japan
inline constexpr std::string_view kFlagIndia        = catalogue_piece("F_11");  // the flag of India

// The environment: mountains and trees.
inline constexpr std::string_view kSnowyMountain = catalogue_piece("K_1");  // the snow-capped mountain, with a ledge
inline constexpr std::string_view kTallMountain  = catalogue_piece("K_2");  // the tall mountain, with a ledge
inline constexpr std::string_view kBigMountain   = catalogue_piece("K_3");  // the big mountain, with three ledges
inline constexpr std::string_view kGreenHill     = catalogue_piece("K_4");  // the green hill
inline constexpr std::string_view kGreenHill2    = catalogue_piece("K_5");  // the second green hill
inline constexpr std::string_view kBush          = catalogue_piece("K_6");  // the bush
inline constexpr std::string_view kBasePalmTree  = catalogue_piece("K_7");  // the palm tree
inline constexpr std::string_view kRoundTree     = catalogue_piece("K_8");  // the round tree
inline constexpr std::string_view kPineTree      = catalogue_piece("K_9");  // the pine tree
inline constexpr std::string_view kCypress       = catalogue_piece("K_10");  // the cypress

// The other items: houses, cars, sandbags, a fence and a container.
inline constexpr std::string_view kHouse1          = catalogue_piece("T_1");  // the first house
inline constexpr std::string_view kHouse2          = catalogue_piece("T_2");  // the second house
inline constexpr std::string_view kHouse3          = catalogue_piece("T_3");  // the third house
inline constexpr std::string_view kHouse4          = catalogue_piece("T_4");  // the fourth house
inline constexpr std::string_view kBlueCar         = catalogue_piece("T_5");  // the blue car, which drives
inline constexpr std::string_view kRedCar          = catalogue_piece("T_6");  // the red car, which drives
inline constexpr std::string_view kParkedTruck     = catalogue_piece("T_7");  // the parked truck
inline constexpr std::string_view kBaseSandbags    = catalogue_piece("T_8");  // the low sandbag wall
inline constexpr std::string_view kTallSandbags    = catalogue_piece("T_9");  // the tall sandbag wall
inline constexpr std::string_view kFence           = catalogue_piece("T_10");  // the fence
inline constexpr std::string_view kCargoContainer  = catalogue_piece("T_11");  // the container

// What the pieces bring with them.
inline constexpr std::string_view kPieceParent     = "base_piece";  // the parent of the main items and the symbols
inline constexpr std::string_view kLedge           = "place_def_itm";  // the ledge a mountain carries, for a gun nest
inline constexpr std::string_view kLauncherMissile = "havak_miss";  // the missile launcher's missile
inline constexpr std::string_view kBuriedMissile   = "pantrs_miss_ground";  // a hidden missile, asleep in the ground
inline constexpr std::string_view kVehicleMissile  = "pantrs_miss1";  // the missile vehicle's missile, first stage
inline constexpr std::string_view kVehicleMissile2 = "pantrs_miss2";  // that missile's second stage
inline constexpr std::string_view kFlakFragment    = "ter_top";  // a flak fragment of a bursting balloon
inline constexpr std::string_view kJammingOverlay  = "nois_def_obj";  // the static over the screen near a jamming station
inline constexpr std::string_view kJammerHalo      = "haleh_jangal";  // the jamming station's range halo in the editor
inline constexpr std::string_view kLocomotive      = "obj_tran1";  // the train's locomotive
inline constexpr std::string_view kWagon1          = "obj_tran2";  // the train's first wagon
inline constexpr std::string_view kWagon2          = "obj_tran3";  // the second wagon
inline constexpr std::string_view kWagon3          = "obj_tran4";  // the third wagon
inline constexpr std::string_view kWagon4          = "obj_tran5";  // the fourth wagon
inline constexpr std::string_view kWagon5          = "obj_tran6";  // the fifth wagon

// The editor's frame and its catalogue tabs.
inline constexpr std::string_view kEditorPanel      = "ui_draq_obj_plan";  // the panel that puts every piece in editor mode
inline constexpr std::string_view kEditorTopBar     = "ui_draq_obj_plan_up";  // the top bar with the coins left
inline constexpr std::string_view kTrashIcon        = "delet_obj_n";  // the trash zone a dragged piece is dropped into
inline constexpr std::string_view kEditorBackButton = "ui_draq_obj_back";  // the editor's back button, the online hub's too
inline constexpr std::string_view kBaseSaveButton   = "ui_draq_obj_save";  // the editor's save button
inline constexpr std::string_view kBaseSaveLate     = "base_save_late";  // a timed-out save still on its way
inline constexpr std::string_view kFlagsTab         = "ui_asset_parchm_obj";  // the catalogue's flags tab
inline constexpr std::string_view kEnvironmentTab   = "ui_asset_envor";  // the environmental items tab
inline constexpr std::string_view kDefenceTab       = "ui_asset_def_obj";  // the defensive items tab
inline constexpr std::string_view kMainItemsTab     = "ui_asset_min_obj";  // the main items tab
inline constexpr std::string_view kSymbolsTab       = "ui_asset_nmad";  // the symbols tab
inline constexpr std::string_view kOtherItemsTab    = "ui_asset_odte_obj";  // the other items tab

// The base view.
inline constexpr std::string_view kBaseViewTarget = "move_camera";  // the point the view follows
inline constexpr std::string_view kBasePageStrips = "displaye_left_right_obj";  // the strips that page the view
inline constexpr std::string_view kBaseCamera     = "fllowe__network";  // the view's follower
inline constexpr std::string_view kBaseRadar      = "o_radar_network";  // the radar of the base

// The online hub's buttons for the own base, and the loaders they start.
inline constexpr std::string_view kCreateBaseButton    = "creat_cite_obj";  // build a base
inline constexpr std::string_view kEditBaseButton      = "edit_cite_obj";  // edit the stored base
inline constexpr std::string_view kPracticeBaseButton  = "manovr_cite_obj";  // practise an attack on it
inline constexpr std::string_view kEditVideoButton     = "ads_cite_ob";  // edit it for a rewarded video
inline constexpr std::string_view kPracticeVideoButton = "ads_manovr_v";  // practise for a rewarded video
inline constexpr std::string_view kBaseEditLoader      = "draw_ui_edet";  // loads the stored base into the editor
inline constexpr std::string_view kBasePracticeLoader  = "draw_ui_manovr";  // loads it into the practice room

}  // namespace sortie::kinds
