// A headless game with the shell's types and globals, in a fresh save folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "shell/register.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"
#include "support/game_fixture.hpp"

namespace sortie::test {

class ShellFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        register_shell_types();
        register_shell_globals();
        scramble_globals();
        add_room("r");
        start("r");
    }

    // Globals are shared by the whole process: give every one a value no load
    // would put there (the text "7"; plain-number globals read it as 7), so a
    // test sees only what its own load did.
    static void scramble_globals() {
        for (auto& [name, v] : globals().entries()) globals().set(name, Value("7"));
    }

    // A new launch of the game on the same save folder.
    void relaunch() {
        make_game();
        add_room("r");
        start("r");
    }

    void run_loader() { g().create(0, 0, "room_look"); }

    std::filesystem::path save_dir() const { return dir_.path() / "save"; }

    Value global(const std::string& name) const {
        auto v = globals().get(name);
        EXPECT_TRUE(v.has_value()) << "no global named " << name;
        return v.value_or(Value("unknown global"));
    }

    ValueMap file(const std::string& name) {
        auto r = g().store().inspect(name);
        EXPECT_EQ(r.status, FileStore::LoadStatus::Ok) << name;
        return r.map;
    }

    // Every file in the save folder with its bytes.
    std::map<std::string, std::string> folder_bytes() const {
        std::map<std::string, std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(save_dir())) {
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            out[e.path().filename().string()] = ss.str();
        }
        return out;
    }

    void write_raw(const std::string& name, const std::string& bytes) {
        std::ofstream out(save_dir() / name, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
};

}  // namespace sortie::test
