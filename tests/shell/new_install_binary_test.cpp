// The game binary on a fresh save folder: a short headless run leaves a whole
// new install, and --print-save shows its coin wallet.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/json_value.hpp"
#include "services/temp_dir.hpp"
#include "shell/save_files.hpp"

namespace sortie::test {
namespace {

struct Outcome {
    int status = -1;
    std::string out;
};

Outcome run_command(const std::string& cmd) {
    Outcome r;
    FILE* p = ::popen((cmd + " 2>/dev/null").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    r.status = ::pclose(p);
    return r;
}

TEST(NewInstallBinary, HeadlessRunThenPrintSaveShowsTheWallet) {
    // The game sits at the top of the build folder, above tests/.
    const char* bin_dir = std::getenv("SORTIE_BINARY_DIR");
    const std::filesystem::path game =
        bin_dir ? std::filesystem::path(bin_dir) / "sortie"
                : std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "sortie";
    if (!std::filesystem::exists(game)) GTEST_SKIP() << "no game binary at " << game;
    TempDir tmp;
    const std::string dir = (tmp.path() / "save").string();
    const std::string base = "'" + game.string() + "' --save-dir '" + dir + "'";

    ASSERT_EQ(run_command(base + " --headless --frames 5").status, 0);
    for (const auto& f : save_files())
        EXPECT_EQ(std::filesystem::exists(std::filesystem::path(dir) / f.name), !f.marker) << f.name;

    Outcome printed = run_command(base + " --print-save 172_uhh69.krj");
    ASSERT_EQ(printed.status, 0);
    auto wallet = map_from_json_text(printed.out);
    ASSERT_TRUE(wallet.has_value()) << printed.out;
    EXPECT_EQ(*wallet, (ValueMap{{"Damage_su_24", 5000}, {"Damage_su_25", -10}, {"Targets", "Buildings"}}));
}

}  // namespace
}  // namespace sortie::test
