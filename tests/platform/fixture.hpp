// A throw-away data root for platform tests: pictures and fonts of our own
// in a temporary folder, and the headless platform drawing them.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/assets.hpp"
#include "platform/sdl/platform.hpp"

namespace sortie::testing {

class DataRoot {
public:
    DataRoot() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("sortie_platform_" + std::to_string(rd()));
        for (const char* d : {"assets/sprites", "assets/fonts", "assets/sounds"})
            std::filesystem::create_directories(path_ / d);
    }
    ~DataRoot() { std::filesystem::remove_all(path_); }
    DataRoot(const DataRoot&) = delete;
    DataRoot& operator=(const DataRoot&) = delete;
    void write(const std::string& rel, const std::string& text) const { std::ofstream(path_ / rel) << text; }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace sortie::testing
