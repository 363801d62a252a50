/*
 * Pins down where a device id comes from: the environment variable first, then the id file in the
 * given folder, else a new id that is written there for later calls. Each test clears the variable
 * through a guard object and works in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/device_id.hpp"
#include "engine/file_store.hpp"
#include "services/temp_dir.hpp"

using namespace sortie;
namespace fs = std::filesystem;

namespace {
// Keeps the environment of the test run out of these tests.
struct NoEnvOverride {
    std::string kept;
    bool had = false;
    NoEnvOverride() {
        if (const char* v = std::getenv("SORTIE_DEVICE_ID")) {
            had = true;
            kept = v;
        }
        ::unsetenv("SORTIE_DEVICE_ID");
    }
    ~NoEnvOverride() {
        // A variable that was set but empty is put back as empty, not removed; that is why had is
        // stored apart from the text.
        if (had) ::setenv("SORTIE_DEVICE_ID", kept.c_str(), 1);
        else ::unsetenv("SORTIE_DEVICE_ID");
    }
};
}  // namespace

TEST(DeviceId, MadeOnceThenReadBack) {
    NoEnvOverride guard;
    test::TempDir tmp;
    const std::string id = device_id(tmp.path());
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(device_id(tmp.path()), id);
    EXPECT_TRUE(fs::exists(tmp.path() / kDeviceIdFile));
    // It is not a save file and no save-file name can reach it.
    EXPECT_FALSE(FileStore::valid_name(kDeviceIdFile));

    test::TempDir other;
    EXPECT_NE(device_id(other.path()), id);
}

TEST(DeviceId, KeptFileIsTakenAsItStands) {
    NoEnvOverride guard;
    test::TempDir tmp;
    std::ofstream(tmp.path() / kDeviceIdFile) << "handmade-id-0001\n";
    // The line end is dropped, and a kept id need not be 32 hex digits.
    EXPECT_EQ(device_id(tmp.path()), "handmade-id-0001");
}

TEST(DeviceId, EnvironmentOverrides) {
    NoEnvOverride guard;
    test::TempDir tmp;
    ::setenv("SORTIE_DEVICE_ID", "test-device", 1);
    EXPECT_EQ(device_id(tmp.path()), "test-device");
    // The override leaves no file behind, so it lasts only as long as the variable does.
    EXPECT_FALSE(fs::exists(tmp.path() / kDeviceIdFile));
}
