// The device's stable identifier: the game server knows an account by it.
#pragma once

#include <filesystem>
#include <string>

namespace sortie {

// The environment variable SORTIE_DEVICE_ID, when set and not empty, is the
// identifier (tests and scripted runs). Otherwise the identifier is read
// from the file ".device-id" in the save folder; the first call on a folder
// without one makes 32 lowercase hex digits from std::random_device (an
// identity, not a game draw, so it is not taken from the game's seeded
// source) and writes them there. The leading dot keeps the file apart from
// every save-file name. If the file cannot be written, the made identifier
// still stays the same for the rest of the run.
std::string device_id(const std::filesystem::path& save_dir);

inline constexpr const char* kDeviceIdFile = ".device-id";

}  // namespace sortie
