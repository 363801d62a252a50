// Command-line options of the game binary. The automation flags are a
// stable interface: scripts outside the repo rely on them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sortie {

struct Options {
    std::filesystem::path save_dir;
    std::filesystem::path config;
    std::uint64_t seed = 0;
    bool seed_given = false;
    std::string room;
    bool headless = false;
    std::int64_t frames = -1;
    std::filesystem::path input;
    std::vector<std::pair<std::int64_t, std::filesystem::path>> screenshots;
    std::vector<std::pair<std::int64_t, std::filesystem::path>> dumps;
    std::string print_save;
    bool fullscreen = false;
    // Frames from a request to its reply (0: as they come in wall time).
    int reply_frames = 0;
    bool help = false;
};

// Parses argv; on a bad option returns nullopt and a message for the user.
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string* error);
const char* usage_text();

}  // namespace sortie
