#pragma once
// The network settings that the game and the game server read from one file
// (assets/net.json): where the game server and the secondary web server are,
// which host the connectivity probe resolves, and the two character pools and
// the table of 20 picks that make the request token. Both sides must hold the
// same pools and picks, or the server refuses every signed request.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace sortie::net {

// Which of the four inputs a pick reads from.
enum class TokenSource { pool1, pool2, device, stamp };

// One character of the token: from `source`, at the position that the
// time stamp's `digit`-th digit (7 to 10, counted from 1) gives:
// position = (digit value + shift) mod span + 1, where span is the pool's
// length for a pool and 10 for the device identifier and the time stamp.
struct TokenPick {
    TokenSource source = TokenSource::pool1;
    int digit = 7;
    int shift = 0;
};

inline constexpr std::size_t kPool1Length = 25;
inline constexpr std::size_t kPool2Length = 20;
inline constexpr std::size_t kPickCount = 20;
// The largest shift a pick may carry.
inline constexpr int kMaxShift = 1000;

struct NetSettings {
    std::string game_server_host = "127.0.0.1";
    std::uint16_t game_server_port = 8470;
    // Base address of the secondary web server's pages, ending in "/".
    std::string secondary_server = "http://127.0.0.1:8470/";
    // Host name that the connectivity probe resolves: by default the game
    // server's own, so a machine with the server on loopback counts as online.
    std::string probe_host = "127.0.0.1";
    std::string pool1;
    std::string pool2;
    std::array<TokenPick, kPickCount> picks{};
};

// The built-in values, used when the settings file is missing.
NetSettings default_net_settings();

// Reads the settings file. A missing file gives the built-in values; keys the
// file leaves out keep theirs. A file that is not valid JSON, or whose pools
// or picks have the wrong shape, throws std::runtime_error naming the problem.
NetSettings load_net_settings(const std::filesystem::path& path);

// Same, from the file's text (for tests and for callers that read the file
// through their own file store).
NetSettings parse_net_settings(const std::string& text);

}  // namespace sortie::net
