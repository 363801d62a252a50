#include "engine/services.hpp"

#include "engine/device_id.hpp"

namespace sortie {

void Services::fill_defaults(const std::filesystem::path& save_dir, std::uint64_t seed) {
    if (!renderer) renderer = std::make_unique<NullRenderer>();
    if (!audio) audio = std::make_unique<SilentAudio>();
    if (!input) input = std::make_unique<NoInput>();
    if (!store) store = std::make_unique<FileStore>(save_dir);
    if (!http) http = std::make_unique<CurlHttpClient>();
    if (!network) network = std::make_unique<SystemNetwork>();
    if (!clock) clock = std::make_unique<SystemClock>();
    if (!random) random = std::make_unique<Random>(seed);
    if (!ads) ads = std::make_unique<OverlayAds>();
    if (!dialogs) dialogs = std::make_unique<OverlayDialogs>();
    if (!system) system = std::make_unique<System>();
    // The qualifier is needed because the plain name means the member inside this method.
    if (device_id.empty()) device_id = sortie::device_id(save_dir);
}

Services Services::for_tests(const std::filesystem::path& save_dir, std::uint64_t seed, bool durable) {
    Services s;
    s.store = std::make_unique<FileStore>(save_dir, durable ? FileStore::Durability::Synced
                                                            : FileStore::Durability::Unsynced);
    s.http = std::make_unique<FakeHttpClient>();
    s.network = std::make_unique<FakeNetwork>();
    s.clock = std::make_unique<FixedClock>();
    s.system = std::make_unique<RecordingSystem>();
    // Set before the defaults are filled, so tests get the same id on every run and the lookup in
    // save_dir is skipped.
    s.device_id = "test-device-0001";
    s.fill_defaults(save_dir, seed);
    return s;
}

}  // namespace sortie
