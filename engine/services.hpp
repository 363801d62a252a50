// Everything the core needs from outside, gathered so that a window, a
// headless run and a test can each supply their own set.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend.hpp"
#include "engine/clock.hpp"
#include "engine/file_store.hpp"
#include "engine/http.hpp"
#include "engine/network.hpp"
#include "engine/overlays.hpp"
#include "engine/particles.hpp"
#include "engine/random.hpp"

namespace sortie {

struct Services {
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Audio> audio;
    std::unique_ptr<InputSource> input;
    std::unique_ptr<FileStore> store;
    std::unique_ptr<HttpClient> http;
    std::unique_ptr<Network> network;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<Random> random;
    std::unique_ptr<Ads> ads;
    std::unique_ptr<Dialogs> dialogs;
    std::unique_ptr<System> system;
    std::string device_id;
    std::filesystem::path config;     // the settings file (--config)
    std::filesystem::path data_root;  // holds assets/ and rooms/

    // Fills every missing service with its plain implementation: no
    // picture, silent audio, no input, real files, network and clock.
    void fill_defaults(const std::filesystem::path& save_dir, std::uint64_t seed);
    // For tests: fake HTTP and network, a fixed clock, a fixed device id and
    // a save store that does not wait on the disk (unless `durable`).
    static Services for_tests(const std::filesystem::path& save_dir, std::uint64_t seed = 1, bool durable = false);
};

}  // namespace sortie
