// Online play's type names: the account, the rankings and free coins, rivals and wars.
// A name used through its constant is checked when the code compiles: a
// misspelling fails there instead of finding nothing in a running game.
// Room files and saves keep the names themselves.
#pragma once

#include <string_view>

namespace sortie::kinds {

// The account: the way into the hub, the account's check, load and registration, and the first name.
inline constexpr std::string_view kOnlineButton      = "next_online_step_ui";  // the mode room's button into the online hub
inline constexpr std::string_view kAccountCheck      = "rejster_cek";  // finds and restores this device's account
inline constexpr std::string_view kRegistrationStep  = "online_rej1";  // registers this device as a new account
inline constexpr std::string_view kAccountLoad       = "load_data_user";  // loads the account's data from the server
inline constexpr std::string_view kHubAccountStarter = "backup_obj";  // starts the account check in the hub for a device without a user id
inline constexpr std::string_view kNameButton        = "object908";  // opens the name prompt while a registration runs
inline constexpr std::string_view kNameEntry         = "backup_obj1";  // takes the typed name, saves it and backs it up
inline constexpr std::string_view kProfileHeader     = "draw_profile";  // the profile header
inline constexpr std::string_view kHubPieceSetter    = "online_hub_pieces";  // sets out in the hub the pieces other parts of the game bring

// The name keyboard and the rename.
inline constexpr std::string_view kBackspaceKey   = "key_clear_obj";  // the key that takes the last letter back
inline constexpr std::string_view kUpperCaseKey   = "key_bozorg_obj";  // the key that shows the capitals
inline constexpr std::string_view kLowerCaseKey   = "key_kochak_obj";  // the key that shows the small letters
inline constexpr std::string_view kConfirmNameKey = "key_rej_obj";  // the key that confirms the typed name
inline constexpr std::string_view kRenameButton   = "bout_go_profile_raname";  // the settings panel's rename button

// The avatars.
inline constexpr std::string_view kAvatarTick         = "teak_select_obj";  // the tick on the chosen avatar
inline constexpr std::string_view kAvatarUnlockButton = "coin_profile";  // the button that unlocks every avatar
inline constexpr std::string_view kAvatarLockOverlay  = "louk_image_pro";  // the lock over the locked avatars
inline constexpr std::string_view kAvatarButton       = "bout_go_profile_image";  // the settings panel's avatar button

// Rivals and wars.
inline constexpr std::string_view kRivalSearchButton = "serch_cite_obj";  // the hub's button into the rival search
inline constexpr std::string_view kFindRivalButton   = "Object990";  // the button that finds a rival
inline constexpr std::string_view kFriendWarButton   = "button_warfrnd";  // the button of a war with a friend
inline constexpr std::string_view kFriendVideoMark   = "arownd_object1056";  // the video mark on the friend-war button
inline constexpr std::string_view kRivalAttackButton = "button_serch";  // the button that attacks the rival found
inline constexpr std::string_view kVersusScreen      = "draw_ui_playe_net";  // the screen that sets the two players face to face
inline constexpr std::string_view kWarExitGuard      = "chik_exit_game";  // settles a war the player walks out of
inline constexpr std::string_view kRivalReset        = "save_variabl_net";  // clears the current rival and the war's identifier
inline constexpr std::string_view kRevengeList       = "draw_six_item";  // the list of the players to take revenge on
inline constexpr std::string_view kRevengeButton     = "intgham_obj";  // a revenge button of the list

// The rival search's ground and its scenery.
inline constexpr std::string_view kSearchGroundStrip = "online_groud1_obj";  // a strip of the ground, scattered with scenery
inline constexpr std::string_view kSearchBush        = "online_groud_bush";  // a bush on the ground
inline constexpr std::string_view kSearchRock        = "online_groud_rock";  // a rock on the ground
inline constexpr std::string_view kSearchBarrel      = "online_groud_barrel";  // a barrel on the ground

// The leaderboard.
inline constexpr std::string_view kRankingList       = "draw_leader_bord_useer";  // the ranking list
inline constexpr std::string_view kOwnRankingLine    = "draw_leader_self";  // the player's own line under the list
inline constexpr std::string_view kDefenceRankingTab = "ui_asset_leder_def";  // the tab of the ranking by defence
inline constexpr std::string_view kScoreRankingTab   = "ui_asset_leder_score";  // the tab of the ranking by points
inline constexpr std::string_view kAttackRankingTab  = "ui_asset_leder_shoj";  // the tab of the ranking by attack
inline constexpr std::string_view kRankingLoading    = "loading_drw";  // the indicator of a ranking on its way

// The free coins.
inline constexpr std::string_view kDailyGiftButton = "shans_obj";  // the daily gift's button
inline constexpr std::string_view kWheelDisc       = "charkh_gardon";  // the disc of the wheel of fortune
inline constexpr std::string_view kWheelPointer    = "charkh_pointer";  // the pointer of the wheel of fortune
inline constexpr std::string_view kWheelSpinButton = "but_charkh";  // the button that spins the wheel
inline constexpr std::string_view kGiftCodeButton  = "gift_obj";  // the gift-code button

// The name keyboard's letter and number keys, each with its small and capital sign.
inline constexpr std::string_view kKeyA     = "key_a_obj";  // the key of 'a' and 'A'
inline constexpr std::string_view kKeyB     = "key_b_obj";  // the key of 'b' and 'B'
inline constexpr std::string_view kKeyC     = "key_c_obj";  // the key of 'c' and 'C'
inline constexpr std::string_view kKeyD     = "key_d_obj";  // the key of 'd' and 'D'
inline constexpr std::string_view kKeyE     = "key_e_obj";  // the key of 'e' and 'E'
inline constexpr std::string_view kKeyF     = "key_f_obj";  // the key of 'f' and 'F'
inline constexpr std::string_view kKeyG     = "key_g_obj";  // the key of 'g' and 'G'
inline constexpr std::string_view kKeyH     = "key_h_obj";  // the key of 'h' and 'H'
inline constexpr std::string_view kKeyI     = "key_i_obj";  // the key of 'i' and 'I'
inline constexpr std::string_view kKeyJ     = "key_j_obj";  // the key of 'j' and 'J'
inline constexpr std::string_view kKeyK     = "key_k_obj";  // the key of 'k' and 'K'
inline constexpr std::string_view kKeyL     = "key_l_obj";  // the key of 'l' and 'L'
inline constexpr std::string_view kKeyM     = "key_m_obj";  // the key of 'm' and 'M'
inline constexpr std::string_view kKeyN     = "key_n_obj";  // the key of 'n' and 'N'
inline constexpr std::string_view kKeyO     = "key_o_obj";  // the key of 'o' and 'O'
inline constexpr std::string_view kKeyP     = "key_p_obj";  // the key of 'p' and 'P'
inline constexpr std::string_view kKeyQ     = "key_q_obj";  // the key of 'q' and 'Q'
inline constexpr std::string_view kKeyR     = "key_r_obj";  // the key of 'r' and 'R'
inline constexpr std::string_view kKeyS     = "key_s_obj";  // the key of 's' and 'S'
inline constexpr std::string_view kKeyT     = "key_t_obj";  // the key of 't' and 'T'
inline constexpr std::string_view kKeyU     = "key_u_obj";  // the key of 'u' and 'U'
inline constexpr std::string_view kKeyV     = "key_v_obj";  // the key of 'v' and 'V'
inline constexpr std::string_view kKeyX     = "key_x_obj";  // the key of 'x' and 'X'
inline constexpr std::string_view kKeyY     = "key_y_obj";  // the key of 'y' and 'Y'
inline constexpr std::string_view kKeyZ     = "key_z_obj";  // the key of 'z' and 'Z'
inline constexpr std::string_view kKey1     = "key_1_obj";  // the key of '1' and '3'
inline constexpr std::string_view kKey2     = "key_2_obj";  // the key of '2' and '5'
inline constexpr std::string_view kKey3     = "key_3_obj";  // the key of '3' and '7'
inline constexpr std::string_view kKey4     = "key_4_obj";  // the key of '4' and '8'
inline constexpr std::string_view kKey9     = "key_9_obj";  // the key of '9' and '0'
inline constexpr std::string_view kKeyDash  = "key___obj";  // the key of '-' and '_'
inline constexpr std::string_view kKeyAngle = "key____obj";  // the key of '<' and '>'

// The avatar tiles, by the avatar each shows (48 and 63 have none).
inline constexpr std::string_view kAvatarTile0  = "profile_image_obj0";  // the tile of avatar 0
inline constexpr std::string_view kAvatarTile1  = "profile_image_obj01";  // the tile of avatar 1
inline constexpr std::string_view kAvatarTile2  = "profile_image_obj011";  // the tile of avatar 2
inline constexpr std::string_view kAvatarTile3  = "profile_image_obj0111";  // the tile of avatar 3
inline constexpr std::string_view kAvatarTile4  = "profile_image_obj01111";  // the tile of avatar 4
inline constexpr std::string_view kAvatarTile5  = "profile_image_obj011111";  // the tile of avatar 5
inline constexpr std::string_view kAvatarTile6  = "profile_image_obj0111111";  // the tile of avatar 6
inline constexpr std::string_view kAvatarTile7  = "profile_image_obj01111111";  // the tile of avatar 7
inline constexpr std::string_view kAvatarTile8  = "profile_image_obj011111118";  // the tile of avatar 8
inline constexpr std::string_view kAvatarTile9  = "profile_image_obj02";  // the tile of avatar 9
inline constexpr std::string_view kAvatarTile10 = "profile_image_obj012";  // the tile of avatar 10
inline constexpr std::string_view kAvatarTile11 = "profile_image_obj0112";  // the tile of avatar 11
inline constexpr std::string_view kAvatarTile12 = "profile_image_obj01112";  // the tile of avatar 12
inline constexpr std::string_view kAvatarTile13 = "profile_image_obj011112";  // the tile of avatar 13
inline constexpr std::string_view kAvatarTile14 = "profile_image_obj0111112";  // the tile of avatar 14
inline constexpr std::string_view kAvatarTile15 = "profile_image_obj01111112";  // the tile of avatar 15
inline constexpr std::string_view kAvatarTile16 = "profile_image_obj011111111";  // the tile of avatar 16
inline constexpr std::string_view kAvatarTile17 = "profile_image_obj01111111_17";  // the tile of avatar 17
inline constexpr std::string_view kAvatarTile18 = "profile_image_obj021";  // the tile of avatar 18
inline constexpr std::string_view kAvatarTile19 = "profile_image_obj0121";  // the tile of avatar 19
inline constexpr std::string_view kAvatarTile20 = "profile_image_obj01121";  // the tile of avatar 20
inline constexpr std::string_view kAvatarTile21 = "profile_image_obj011121";  // the tile of avatar 21
inline constexpr std::string_view kAvatarTile22 = "profile_image_obj0111121";  // the tile of avatar 22
inline constexpr std::string_view kAvatarTile23 = "profile_image_obj01111121";  // the tile of avatar 23
inline constexpr std::string_view kAvatarTile24 = "profile_image_obj011111121";  // the tile of avatar 24
inline constexpr std::string_view kAvatarTile25 = "profile_image_obj0111111111";  // the tile of avatar 25
inline constexpr std::string_view kAvatarTile26 = "profile_image_obj01111111_26";  // the tile of avatar 26
inline constexpr std::string_view kAvatarTile27 = "profile_image_obj0211";  // the tile of avatar 27
inline constexpr std::string_view kAvatarTile28 = "profile_image_obj01211";  // the tile of avatar 28
inline constexpr std::string_view kAvatarTile29 = "profile_image_obj011211";  // the tile of avatar 29
inline constexpr std::string_view kAvatarTile30 = "profile_image_obj0111211";  // the tile of avatar 30
inline constexpr std::string_view kAvatarTile31 = "profile_image_obj01111211";  // the tile of avatar 31
inline constexpr std::string_view kAvatarTile32 = "profile_image_obj011111211";  // the tile of avatar 32
inline constexpr std::string_view kAvatarTile33 = "profile_image_obj0111111211";  // the tile of avatar 33
inline constexpr std::string_view kAvatarTile34 = "profile_image_obj01111111111";  // the tile of avatar 34
inline constexpr std::string_view kAvatarTile35 = "profile_image_obj01111111_2_35";  // the tile of avatar 35
inline constexpr std::string_view kAvatarTile36 = "profile_image_obj0212";  // the tile of avatar 36
inline constexpr std::string_view kAvatarTile37 = "profile_image_obj01212";  // the tile of avatar 37
inline constexpr std::string_view kAvatarTile38 = "profile_image_obj011212";  // the tile of avatar 38
inline constexpr std::string_view kAvatarTile39 = "profile_image_obj0111212";  // the tile of avatar 39
inline constexpr std::string_view kAvatarTile40 = "profile_image_obj01111212";  // the tile of avatar 40
inline constexpr std::string_view kAvatarTile41 = "profile_image_obj011111212";  // the tile of avatar 41
inline constexpr std::string_view kAvatarTile42 = "profile_image_obj0111111212";  // the tile of avatar 42
inline constexpr std::string_view kAvatarTile43 = "profile_image_obj01111111112";  // the tile of avatar 43
inline constexpr std::string_view kAvatarTile44 = "profile_image_obj0112111";  // the tile of avatar 44
inline constexpr std::string_view kAvatarTile45 = "profile_image_obj01111111_261";  // the tile of avatar 45
inline constexpr std::string_view kAvatarTile46 = "profile_image_obj02111";  // the tile of avatar 46
inline constexpr std::string_view kAvatarTile47 = "profile_image_obj012111";  // the tile of avatar 47
inline constexpr std::string_view kAvatarTile49 = "profile_image_obj01112111";  // the tile of avatar 49
inline constexpr std::string_view kAvatarTile50 = "profile_image_obj011112111";  // the tile of avatar 50
inline constexpr std::string_view kAvatarTile51 = "profile_image_obj0111112111";  // the tile of avatar 51
inline constexpr std::string_view kAvatarTile52 = "profile_image_obj01111112111";  // the tile of avatar 52
inline constexpr std::string_view kAvatarTile53 = "profile_image_obj011111111111";  // the tile of avatar 53
inline constexpr std::string_view kAvatarTile54 = "profile_image_obj01111111_2_3__54";  // the tile of avatar 54
inline constexpr std::string_view kAvatarTile55 = "profile_image_obj02121";  // the tile of avatar 55
inline constexpr std::string_view kAvatarTile56 = "profile_image_obj012121";  // the tile of avatar 56
inline constexpr std::string_view kAvatarTile57 = "profile_image_obj0112121";  // the tile of avatar 57
inline constexpr std::string_view kAvatarTile58 = "profile_image_obj01112121";  // the tile of avatar 58
inline constexpr std::string_view kAvatarTile59 = "profile_image_obj011112121";  // the tile of avatar 59
inline constexpr std::string_view kAvatarTile60 = "profile_image_obj0111112121";  // the tile of avatar 60
inline constexpr std::string_view kAvatarTile61 = "profile_image_obj01111112121";  // the tile of avatar 61
inline constexpr std::string_view kAvatarTile62 = "profile_image_obj011111111121";  // the tile of avatar 62
inline constexpr std::string_view kAvatarTile64 = "profile_image_obj021111";  // the tile of avatar 64
inline constexpr std::string_view kAvatarTile65 = "profile_image_obj0121111";  // the tile of avatar 65
inline constexpr std::string_view kAvatarTile66 = "profile_image_obj01121111";  // the tile of avatar 66
inline constexpr std::string_view kAvatarTile67 = "profile_image_obj011121111";  // the tile of avatar 67
inline constexpr std::string_view kAvatarTile68 = "profile_image_obj0111121111";  // the tile of avatar 68
inline constexpr std::string_view kAvatarTile69 = "profile_image_obj01111121111";  // the tile of avatar 69
inline constexpr std::string_view kAvatarTile70 = "profile_image_obj011111121111";  // the tile of avatar 70
inline constexpr std::string_view kAvatarTile71 = "profile_image_obj0111111111111";  // the tile of avatar 71
inline constexpr std::string_view kAvatarTile72 = "profile_image_obj01111111_2611";  // the tile of avatar 72
inline constexpr std::string_view kAvatarTile73 = "profile_image_obj01111111_2_3__73";  // the tile of avatar 73

// The war stickers of a war's victory banner, by number.
inline constexpr std::string_view kSticker1  = "st1";  // war sticker 1
inline constexpr std::string_view kSticker2  = "st2";  // war sticker 2
inline constexpr std::string_view kSticker3  = "st3";  // war sticker 3
inline constexpr std::string_view kSticker4  = "st4";  // war sticker 4
inline constexpr std::string_view kSticker5  = "st5";  // war sticker 5
inline constexpr std::string_view kSticker6  = "st6";  // war sticker 6
inline constexpr std::string_view kSticker7  = "st7";  // war sticker 7
inline constexpr std::string_view kSticker8  = "st8";  // war sticker 8
inline constexpr std::string_view kSticker9  = "st9";  // war sticker 9
inline constexpr std::string_view kSticker10 = "st10";  // war sticker 10
inline constexpr std::string_view kSticker11 = "st11";  // war sticker 11
inline constexpr std::string_view kSticker12 = "st12";  // war sticker 12
inline constexpr std::string_view kSticker13 = "st13";  // war sticker 13
inline constexpr std::string_view kSticker14 = "st14";  // war sticker 14
inline constexpr std::string_view kSticker15 = "st15";  // war sticker 15
inline constexpr std::string_view kSticker16 = "st16";  // war sticker 16
inline constexpr std::string_view kSticker17 = "st17";  // war sticker 17
inline constexpr std::string_view kSticker18 = "st18";  // war sticker 18
inline constexpr std::string_view kSticker19 = "st19";  // war sticker 19

}  // namespace sortie::kinds
