#pragma once
// The protocol between the game and the game server, one row per operation:
// the name the game's code asks for, the path the server answers on, the
// method, the parameters in the order they are sent, and the key the answer's
// rows come under. The game builds its requests from this table and the
// server routes by it, so the two cannot drift apart on the form of a
// request.

#include <cstdint>
#include <string_view>
#include <vector>

namespace sortie::net {

enum class HttpMethod : std::uint8_t { Get, Post };

// Where an operation's values travel: in the query, or as the members of a
// JSON object in the body (every member a text).
enum class Carrier : std::uint8_t { Query, JsonBody };

// Which of the game's two addresses the path hangs under: the game server's
// ("http://host:port") or the secondary web server's base address.
enum class Site : std::uint8_t { GameServer, Pages };

struct Operation {
    std::string_view name;   // "GetData"
    std::string_view route;  // "/GetData"
    Site site;
    HttpMethod method;
    Carrier carrier;
    // Keys separated by ",", in the order they are sent. "Device_ID",
    // "TimeStamp" and "Token" stand where the signature goes; the sender
    // fills them in.
    std::string_view params;
    // Keys the sender may leave out, sent after `params` when given.
    std::string_view optional_params;
    // The key of the answer's rows; "" for an answer in plain text.
    std::string_view envelope;
};

// "DailyGift", "getDailyGift" and "SixLastRivalWinner" are signed like the
// rest: the server takes no request a device did not sign, so the bare user
// id of their old form would be refused. "InsertDataAuto" is the one unsigned
// operation: a device that has no account yet registers with it. The pages
// answer plain text.
// clang-format off
inline constexpr Operation kOperations[] = {
    // name                  route                    site             method            carrier            parameters, in order                                                                  optional   envelope
    {"GetData",              "/GetData",              Site::GameServer, HttpMethod::Get,  Carrier::Query,    "Device_ID,TimeStamp,Token",                                                            "",        "resGetData"},
    {"GetDataByUserId",      "/GetDataByUserId",      Site::GameServer, HttpMethod::Get,  Carrier::Query,    "UserId,Device_ID,TimeStamp,Token",                                                     "",        "resGetData"},
    {"InsertDataAuto",       "/InsertDataAuto",       Site::GameServer, HttpMethod::Get,  Carrier::Query,    "Device_ID",                                                                            "",        "resInsertDataAuto"},
    {"UpdateData",           "/UpdateData",           Site::GameServer, HttpMethod::Get,  Carrier::Query,    "Coins,JetID,Score,AvatarID,Level,Minutes,Stars,Device_ID,TimeStamp,Token,UserId",      "Applied", "resUpdateData"},
    {"UpdateName",           "/UpdateName",           Site::GameServer, HttpMethod::Get,  Carrier::Query,    "Name,Device_ID,TimeStamp,Token,UserId",                                                "",        "resUpdateName"},
    {"UpdateCityInfo",       "/UpdateCityInfo",       Site::GameServer, HttpMethod::Post, Carrier::JsonBody, "Device_ID,TimeStamp,Token,UserId,CityInfo,LevelCity,Coins",                            "",        "resUpdateCityInfo"},
    {"FindRival",            "/FindRival",            Site::GameServer, HttpMethod::Get,  Carrier::Query,    "Device_ID,TimeStamp,Token,UserId,Coins",                                               "",        "resFindRival"},
    {"FindFriendName",       "/FindFriendName",       Site::GameServer, HttpMethod::Get,  Carrier::Query,    "Device_ID,TimeStamp,Token,Name",                                                       "",        "resFindFriend"},
    {"FindFriend",           "/FindFriend",           Site::GameServer, HttpMethod::Get,  Carrier::Query,    "Device_ID,TimeStamp,Token,RivalCode",                                                  "",        "resFindFriend"},
    {"SixLastRivalWinner",   "/SixLastRivalWinner",   Site::GameServer, HttpMethod::Get,  Carrier::Query,    "UserIdDefender,Device_ID,TimeStamp,Token",                                             "",        "resSixLastRivalWinner"},
    {"StartWar",             "/StartWar",             Site::GameServer, HttpMethod::Get,  Carrier::Query,    "UserIdAttacker,UserIdDefender,Device_ID,TimeStamp,Token",                              "",        "resStartWar"},
    {"EndWar",               "/EndWar",               Site::GameServer, HttpMethod::Get,  Carrier::Query,    "War_ID,UserIdAttacker,UserIdDefender,stateWinLose,EmotionID,Device_ID,TimeStamp,Token", "",       "resEndWar"},
    {"Ranking",              "/Ranking",              Site::GameServer, HttpMethod::Get,  Carrier::Query,    "UserId,Device_ID,TimeStamp,Token",                                                     "",        "resRanking"},
    {"DefenseRanking",       "/DefenseRanking",       Site::GameServer, HttpMethod::Get,  Carrier::Query,    "UserId,Device_ID,TimeStamp,Token",                                                     "",        "resRanking"},
    {"CourageRanking",       "/CourageRanking",       Site::GameServer, HttpMethod::Get,  Carrier::Query,    "UserId,Device_ID,TimeStamp,Token",                                                     "",        "resRanking"},
    {"gift",                 "/gift",                 Site::GameServer, HttpMethod::Get,  Carrier::Query,    "UserId,GiftCode,Device_ID,TimeStamp,Token",                                            "",        "resGift"},
    {"DailyGift",            "/DailyGift",            Site::GameServer, HttpMethod::Get,  Carrier::Query,    "UserId,Device_ID,TimeStamp,Token",                                                     "",        "resDailyGift"},
    {"getDailyGift",         "/getDailyGift",         Site::GameServer, HttpMethod::Get,  Carrier::Query,    "UserId,Device_ID,TimeStamp,Token",                                                     "",        "resgetDailyGift"},
    {"datatime.php",         "/datatime.php",         Site::Pages,      HttpMethod::Get,  Carrier::Query,    "",                                                                                     "",        ""},
    {"version_gog.php",      "/version_gog.php",      Site::Pages,      HttpMethod::Get,  Carrier::Query,    "",                                                                                     "",        ""},
    {"userid.php",           "/userid.php",           Site::Pages,      HttpMethod::Get,  Carrier::Query,    "",                                                                                     "",        ""},
    {"backup/newupdate.php", "/backup/newupdate.php", Site::Pages,      HttpMethod::Post, Carrier::Query,    "type,dev",                                                                             "",        ""},
};
// clang-format on

// nullptr for a name that is no operation.
const Operation* find_operation(std::string_view name);
// The operation answering on `route` ("/GetData"); nullptr for none.
const Operation* operation_at_route(std::string_view route);

// The keys of a ","-separated list, in order.
std::vector<std::string_view> split_keys(std::string_view list);
// True when `key` is one of the operation's parameters, optional or not.
bool takes_param(const Operation& op, std::string_view key);
// "Device_ID", "TimeStamp" and "Token": filled in by the sender, never given
// by its caller.
bool is_signing_key(std::string_view key);

const char* method_text(HttpMethod m);  // "GET", "POST"

}  // namespace sortie::net
