// The campaign's type names: the controllers of its modes, the maps, lists
// and cards that choose a level, the briefings and the tutorial.
// A name used through its constant is checked when the code compiles: a
// misspelling fails there instead of finding nothing in a running game.
// Room files and saves keep the names themselves.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace sortie::kinds {

// Names that differ only by a number from 1 to N: the fixed parts are
// written once and every name is built when the code compiles, so a name is
// asked for by its number and cannot be misspelt. A number outside 1..N
// fails to compile where it is a constant, and names nothing at run time.
template <int N>
class NumberedKinds {
public:
    consteval NumberedKinds(std::string_view prefix, std::string_view suffix) {
        for (int n = 1; n <= N; ++n) {
            auto& text = text_[std::size_t(n - 1)];
            std::size_t& size = size_[std::size_t(n - 1)];
            auto put = [&](char ch) {
                if (size == text.size()) throw "a numbered type name is longer than its buffer";
                text[size++] = ch;
            };
            for (char ch : prefix) put(ch);
            char digits[12]{};
            int count = 0;
            for (int v = n; v > 0; v /= 10) digits[count++] = char('0' + v % 10);
            while (count > 0) put(digits[--count]);
            for (char ch : suffix) put(ch);
        }
    }
    constexpr std::string_view operator[](int n) const {
        if (n < 1 || n > N) {
            if (std::is_constant_evaluated()) throw "a numbered type name out of its range";
            return {};
        }
        return {text_[std::size_t(n - 1)].data(), size_[std::size_t(n - 1)]};
    }
    static constexpr int size() { return N; }

private:
    std::array<std::array<char, 24>, std::size_t(N)> text_{};
    std::array<std::size_t, std::size_t(N)> size_{};
};

inline constexpr std::string_view kEndlessSpawner  = "creat_anime";  // the endless mode's spawner
inline constexpr std::string_view kStoryController = "manage_level";  // the story mode's controller

// The endless mode's other spawners and the Mersad mission's controller.
inline constexpr std::string_view kAirSpawner        = "creat_anime_air";  // the endless mode's spawner of fighters
inline constexpr std::string_view kSiteSpawner       = "creat_anime_tank";  // the spawner of missile sites
inline constexpr std::string_view kMersadController  = "manage_mersad";  // the Mersad mission's controller

// The mode room's buttons (the way online is online's).
inline constexpr std::string_view kJetCampaignButton  = "next_step_ui1";  // the button of the jet campaign
inline constexpr std::string_view kStoryButton        = "next_vision_ui1";  // the button of the story operations
inline constexpr std::string_view kEndlessButton      = "next_noend_ui";  // the button of the endless mode
inline constexpr std::string_view kHeliCampaignButton = "next_hava_neroz_ui1";  // the button of the helicopter campaign

// The level selects: the lists, the cards and what a card puts on itself.
inline constexpr std::string_view kJetLevelList       = "obj_con_drag";  // the jet campaign's list of cards
inline constexpr std::string_view kHeliLevelList      = "obj_con_drag_hava";  // the helicopter campaign's list
inline constexpr std::string_view kOperationList      = "obj_con_drag_missile";  // the story operations' list
inline constexpr NumberedKinds<77> kJetLevelCards{"level1_hader", ""};  // the jet campaign's level cards
inline constexpr NumberedKinds<10> kHeliLevelCards{"level", "_hader_hava"};  // the helicopter's level cards
inline constexpr std::string_view kCardTargetIcon     = "target_map_obj";  // the target icon of a level's card
inline constexpr std::string_view kCardEasyButton     = "esy_obj";  // the easy button of a level's card
inline constexpr std::string_view kCardHardButton     = "hard1_obj1";  // the hard button of a level's card
inline constexpr std::string_view kCardVeryHardButton = "vary_hard_obj11";  // the very-hard button of a level's card
inline constexpr std::string_view kCardStars          = "star_map_ui";  // a row of stars won on a level's card
inline constexpr std::string_view kTotalStars         = "control_bomb1_obj1";  // the counter of the stars won
inline constexpr std::string_view kRankInsignia       = "darajeh_obj";  // the insignia of the rank the stars earn

// The map, the briefings and the buttons that start a battle.
inline constexpr std::string_view kLevelPlayButton  = "play_level_obj";  // the play button of a level's card
inline constexpr std::string_view kMapCamera        = "mouse_follove";  // the camera of the map
inline constexpr std::string_view kPreBattlePlay    = "play_obj_ui1";  // the play button before a battle
inline constexpr std::string_view kGiftBattleButton = "object602";  // the button that starts the gift battle
inline constexpr std::string_view kBriefingPlay     = "playe_missile_obj";  // the play button of a briefing

// The jet campaign's map.
inline constexpr NumberedKinds<77> kMapPoints{"level_click_", ""};  // the map's point of each level
inline constexpr std::string_view kMapCardLevel1    = "level1_hader";  // the card level 1's point pops up
inline constexpr std::string_view kMapCardLevel10   = "level10_hader";  // the card level 10's point pops up
inline constexpr std::string_view kMapCloud         = "cloud_object_map";  // a cloud drifting over the map

// The story room's cards and the briefing before an operation.
inline constexpr std::string_view kArvandCard      = "ui_amaleat_arvand_1";  // the card of the Arvand operation
inline constexpr std::string_view kBaghdadCard     = "ui_amaleat_baqdad_2";  // the card of the Baghdad operation
inline constexpr std::string_view kOserakCard      = "ui_amaleat_oserak_3";  // the card of the oserak operation
inline constexpr std::string_view kOperationMarker = "play_missile_obj";  // the blinking mark of an open operation
inline constexpr std::string_view kBriefingStarter = "manger_store";  // runs the briefing's sequence
inline constexpr std::string_view kBriefingBoard   = "bord1_obj";  // the briefing's board
inline constexpr std::string_view kBriefingBanner  = "baner_story_obj";  // the briefing's banner
inline constexpr std::string_view kBriefingPaper   = "bord1_obj1";  // the briefing's paper, dragged up and down
inline constexpr std::string_view kBriefingText    = "tetx_obj11";  // the text on the briefing's paper
inline constexpr std::string_view kBriefingStamp   = "mohr_obj";  // the stamp on the briefing's paper
inline constexpr std::string_view kBriefingPhoto1  = "map_oserak_obj";  // the briefing's first photo
inline constexpr std::string_view kBriefingPhoto2  = "map_oserak_zed_obj11";  // the briefing's second photo
inline constexpr std::string_view kBriefingPhoto3  = "map_oserak_zed_obj";  // the briefing's third photo
inline constexpr std::string_view kBriefingPhoto4  = "map_oserak_zed_obj111";  // the briefing's fourth photo
inline constexpr std::string_view kBriefingPhoto5  = "map_oserak_zed_obj1";  // the briefing's fifth photo
inline constexpr std::string_view kBriefingPhoto6  = "map_oserak_zed_obj1111";  // the briefing's sixth photo
inline constexpr std::string_view kPhotoDrag       = "drag_itm_contol";  // moves the photo a finger holds

// The tutorial.
inline constexpr std::string_view kTutorialStarter   = "tuto_obj";  // brings the tutorial's pilot in at its stages
inline constexpr std::string_view kTutorialCharacter = "character_tutorials";  // the tutorial's pilot
inline constexpr std::string_view kTutorialSpeech    = "cadr_tutorials";  // the pilot's speech bubble
inline constexpr std::string_view kTutorialText      = "level_tutorals";  // the text card in the speech bubble

}  // namespace sortie::kinds
