/*
 * Loads AssetRegistry from small data folders written to the temp directory, and then from the
 * game's own tables. Where a test writes tables, they must be on disk before load runs. Rows are
 * then read back in two steps: a name gives an index, and the index gives a pointer. The tests
 * check load's result, its error text and what the registry holds afterwards, because a failed
 * load can still leave good tables in place. The last test checks how the data root is found with
 * and without the environment variable.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/assets.hpp"
#include "engine/synth.hpp"

namespace fs = std::filesystem;
using namespace sortie;

namespace {

// A throw-away data root with an assets/ folder of our own.
class DataRoot {
public:
    DataRoot() {
        // The random number in the name keeps folders of different tests and of parallel runs
        // apart.
        std::random_device rd;
        path_ = fs::temp_directory_path() / ("sortie_assets_" + std::to_string(rd()));
        // write() opens files but makes no folders, so a folder that a test writes into has to be
        // created here.
        fs::create_directories(path_ / "assets" / "sprites");
        fs::create_directories(path_ / "assets" / "fonts");
        fs::create_directories(path_ / "assets" / "sounds");
    }
    // Also runs when a failed ASSERT returns early from the test, so the folder does not outlive
    // it.
    ~DataRoot() { fs::remove_all(path_); }
    // The temporary stream is flushed and closed at the end of the statement, so the text is
    // complete on disk before a later load reads it. Writing the same name again replaces the old
    // text.
    void write(const std::string& rel, const std::string& text) const { std::ofstream(path_ / rel) << text; }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Three rows for three ways to describe a sprite: a box of its own, several files with a frame
// count, and an outline without a box. Their order gives them indices 0, 1 and 2, and the tests
// that add more tables or count the rows rely on there being three.
const char* kManifest = R"({
  "sprites": [
    {"name": "spr_jet",  "file": "jet.svg", "size": [96, 32], "origin": [48, 16], "box": [2, 6, 94, 26], "groups": ["flight", "menu"]},
    {"name": "spr_prop", "files": ["p0.svg", "p1.svg"], "frames": 4, "size": [16, 16], "origin": [8, 8], "turn": 90},
    {"name": "spr_hill", "file": "hill.svg", "size": [40, 20], "outline": [[0, 20], [20, 2], [40, 20]]}
  ]
})";

}  // namespace

TEST(AssetRegistry, ReadsSpriteRows) {
    DataRoot root;
    root.write("assets/sprites/manifest.json", kManifest);
    AssetRegistry reg;
    std::string err;
    ASSERT_TRUE(reg.load(root.path(), &err)) << err;

    // An unknown name gives index -1 and sprite(-1) gives null, so a missing row stops at the
    // ASSERT below and is not dereferenced.
    const SpriteInfo* jet = reg.sprite(reg.sprite_index("spr_jet"));
    ASSERT_NE(jet, nullptr);
    EXPECT_EQ(jet->index, 0);
    EXPECT_EQ(jet->files, std::vector<std::string>{"jet.svg"});
    // The row gives no frame count; its single file makes one frame.
    EXPECT_EQ(jet->frames, 1);
    EXPECT_DOUBLE_EQ(jet->width, 96);
    EXPECT_DOUBLE_EQ(jet->xorigin, 48);
    EXPECT_DOUBLE_EQ(jet->yorigin, 16);
    EXPECT_DOUBLE_EQ(jet->bbox_left, 2);
    EXPECT_DOUBLE_EQ(jet->bbox_bottom, 26);
    EXPECT_TRUE(jet->outline.empty());
    EXPECT_EQ(jet->groups, (std::vector<std::string>{"flight", "menu"}));

    const SpriteInfo* prop = reg.sprite(reg.sprite_index("spr_prop"));
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->frames, 4);  // more frames than files: the last file repeats
    EXPECT_EQ(prop->files.size(), 2u);
    EXPECT_DOUBLE_EQ(prop->frame_turn, 90);
    // Without a box the whole picture is the mask.
    EXPECT_DOUBLE_EQ(prop->bbox_right, 16);
    // The size is 16 by 16, so the default box ends at 16 on both axes.
    EXPECT_DOUBLE_EQ(prop->bbox_bottom, 16);
}

TEST(AssetRegistry, EachSubsystemTableLoadsAfterTheMainOne) {
    DataRoot root;
    root.write("assets/sprites/manifest.json", kManifest);
    root.write("assets/sprites/flight.json",
               R"({"sprites": [{"name": "spr_runway", "file": "flight/runway.svg", "size": [512, 24]}]})");
    root.write("assets/sprites/battlefield.json",
               R"({"sprites": [{"name": "spr_tower", "file": "battlefield/tower.svg", "size": [40, 120]}]})");
    // There is no sounds.json in this root: a subsystem's sound table is read even when the main
    // one is absent.
    root.write("assets/sounds/flight.json", R"({"sounds": [{"name": "snd_gear", "wave": "noise", "duration": 0.2}]})");
    AssetRegistry reg;
    std::string err;
    ASSERT_TRUE(reg.load(root.path(), &err)) << err;
    // Main file first, then the others by file name: numbers stay stable.
    EXPECT_EQ(reg.sprite_index("spr_jet"), 0);
    // The manifest takes 0 to 2. battlefield.json sorts before flight.json, so the tower gets 3
    // and the runway 4, although the flight table was written first.
    EXPECT_EQ(reg.sprite_index("spr_tower"), 3);
    EXPECT_EQ(reg.sprite_index("spr_runway"), 4);
    EXPECT_GE(reg.sound_index("snd_gear"), 0);
}

TEST(AssetRegistry, OutlineWithoutBoxSetsTheBoxAroundIt) {
    DataRoot root;
    root.write("assets/sprites/manifest.json", kManifest);
    AssetRegistry reg;
    ASSERT_TRUE(reg.load(root.path()));
    const SpriteInfo* hill = reg.sprite(reg.sprite_index("spr_hill"));
    ASSERT_NE(hill, nullptr);
    ASSERT_EQ(hill->outline.size(), 3u);
    EXPECT_DOUBLE_EQ(hill->outline[1].x, 20);
    // The lowest y among the points (0, 20), (20, 2) and (40, 20) is 2. This is the check that
    // tells the outline's box from the whole picture, which would start at 0; the other three
    // sides are the same either way.
    EXPECT_DOUBLE_EQ(hill->bbox_top, 2);
    EXPECT_DOUBLE_EQ(hill->bbox_left, 0);
    EXPECT_DOUBLE_EQ(hill->bbox_right, 40);
    EXPECT_DOUBLE_EQ(hill->bbox_bottom, 20);
}

TEST(AssetRegistry, MissingFilesAreEmptyTables) {
    DataRoot root;
    AssetRegistry reg;
    std::string err;
    // The folders exist but hold no tables. That counts as success, not as an error.
    EXPECT_TRUE(reg.load(root.path(), &err)) << err;
    EXPECT_TRUE(reg.sprites().empty());
    EXPECT_EQ(reg.sprite_index("spr_jet"), -1);
    // Both -1 and an index past the end give null, so a lookup by name can be chained without a
    // range check.
    EXPECT_EQ(reg.sprite(-1), nullptr);
    EXPECT_EQ(reg.sprite(0), nullptr);
}

TEST(AssetRegistry, BrokenManifestsAreRejectedWhole) {
    struct Case {
        const char* what;
        const char* json;
        const char* message;  // part of the error
    };
    // Each row has one mistake, and the message is matched only in part, so the wording around the
    // key part may change freely.
    const Case cases[] = {
        {"not json", "{ sprites: ", "manifest.json"},
        {"no list", R"({"pictures": []})", "\"sprites\""},
        {"no name", R"({"sprites": [{"file": "a.svg", "size": [1, 1]}]})", "no name"},
        {"no size", R"({"sprites": [{"name": "a", "file": "a.svg"}]})", "no size"},
        {"no file", R"({"sprites": [{"name": "a", "size": [1, 1]}]})", "no file"},
        {"short origin", R"({"sprites": [{"name": "a", "file": "a.svg", "size": [4, 4], "origin": [1]}]})", "origin"},
        {"misspelt key", R"({"sprites": [{"name": "a", "file": "a.svg", "size": [4, 4], "orgin": [1, 1]}]})", "orgin"},
        {"box inside out", R"({"sprites": [{"name": "a", "file": "a.svg", "size": [4, 4], "box": [3, 0, 1, 4]}]})", "box"},
        {"twice", R"({"sprites": [{"name": "a", "file": "a.svg", "size": [4, 4]}, {"name": "a", "file": "b.svg", "size": [4, 4]}]})", "twice"},
        {"zero frames", R"({"sprites": [{"name": "a", "file": "a.svg", "size": [4, 4], "frames": 0}]})", "frames"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder and registry for each case, so no row or error text carries over from the
        // case before.
        DataRoot root;
        root.write("assets/sprites/manifest.json", c.json);
        AssetRegistry reg;
        std::string err;
        EXPECT_FALSE(reg.load(root.path(), &err));
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        // In the "twice" case the first row is good by itself, yet it is not kept either: one bad
        // row drops the entire table.
        EXPECT_TRUE(reg.sprites().empty());
    }
}

TEST(AssetRegistry, OneBrokenTableLeavesTheOthersLoaded) {
    DataRoot root;
    root.write("assets/sprites/manifest.json", kManifest);
    // An unknown wave name makes the sound table fail while the sprite table beside it is fine.
    root.write("assets/sounds/sounds.json", R"({"sounds": [{"name": "snd_x", "wave": "kazoo"}]})");
    AssetRegistry reg;
    std::string err;
    // False means that some table failed, not that the registry is empty: the three sprites are
    // still there below.
    EXPECT_FALSE(reg.load(root.path(), &err));
    EXPECT_NE(err.find("kazoo"), std::string::npos) << err;
    EXPECT_EQ(reg.sprites().size(), 3u);
    EXPECT_TRUE(reg.sounds().empty());
}

TEST(AssetRegistry, SoundRowsAreRecipesOrFiles) {
    DataRoot root;
    root.write("assets/sounds/sounds.json", R"({"sounds": [
      {"name": "snd_beep", "wave": "square", "duration": 0.2, "freq": 880, "layers": [
        {"wave": "sine", "duration": 0.3, "freq": 440, "delay": 0.5}]},
      {"name": "snd_theme", "file": "theme.ogg", "music": true, "length": 12.5},
      {"name": "snd_blip", "file": "blip.wav"}
    ]})");
    // Half a second of 8 kHz mono 16-bit audio.
    {
        // The inner block closes the stream, so the file is complete before load measures it.
        std::ofstream wav(root.path() / "assets/sounds/blip.wav", std::ios::binary);
        // These write the bytes in host order. WAV fields are little-endian, so the helpers count
        // on a little-endian host.
        auto u32 = [&](std::uint32_t v) { wav.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { wav.write(reinterpret_cast<const char*>(&v), 2); };
        // At 16000 bytes a second, 8000 bytes last 0.5 seconds.
        const std::uint32_t data = 8000;
        // The RIFF size counts what follows its own field: 36 bytes of headers plus the samples.
        wav.write("RIFF", 4), u32(36 + data), wav.write("WAVE", 4);
        // Format fields in order: chunk size 16, PCM, one channel, 8000 samples a second, 16000
        // bytes a second, 2 bytes per sample frame, 16 bits.
        wav.write("fmt ", 4), u32(16), u16(1), u16(1), u32(8000), u32(16000), u16(2), u16(16);
        wav.write("data", 4), u32(data);
        wav << std::string(data, '\0');
    }
    AssetRegistry reg;
    std::string err;
    ASSERT_TRUE(reg.load(root.path(), &err)) << err;
    const SoundInfo* beep = reg.sound(reg.sound_index("snd_beep"));
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->recipe.wave, "square");
    ASSERT_EQ(beep->recipe.layers.size(), 1u);
    EXPECT_DOUBLE_EQ(beep->recipe.layers[0].delay, 0.5);
    // The main wave ends at 0.2, the layer at 0.5 + 0.3 = 0.8, and the later end is the length.
    EXPECT_NEAR(beep->length, 0.8, 1e-9);  // the delayed layer ends last
    const SoundInfo* theme = reg.sound(reg.sound_index("snd_theme"));
    ASSERT_NE(theme, nullptr);
    EXPECT_TRUE(theme->music);
    // No theme.ogg is written here, and load still succeeds: the length comes from the row.
    EXPECT_DOUBLE_EQ(theme->length, 12.5);
    const SoundInfo* blip = reg.sound(reg.sound_index("snd_blip"));
    ASSERT_NE(blip, nullptr);
    // This row states no length, so it has to come from the WAV file itself.
    EXPECT_NEAR(blip->length, 0.5, 1e-9);
}

TEST(AssetRegistry, FontsResolveOwnFolderFirstThenTheSystem) {
    DataRoot root;
    // The content is not a font, and load accepts it: resolving a font only looks for the file.
    root.write("assets/fonts/Ours.ttf", "not really a font");
    root.write("assets/fonts/fonts.json", R"({"fonts": [
      {"name": "fnt_ours", "file": "Ours.ttf", "size": 20, "bold": true},
      {"name": "fnt_gone", "file": "NoSuchFont.ttf"},
      {"name": "fnt_digits", "sprite": "spr_digits", "first_char": 48, "spacing": 2}
    ]})");
    AssetRegistry reg;
    std::string err;
    ASSERT_TRUE(reg.load(root.path(), &err)) << err;
    const FontInfo* ours = reg.font(reg.font_index("fnt_ours"));
    ASSERT_NE(ours, nullptr);
    // The resolved path is absolute. Comparing as fs::path avoids a mismatch over how the
    // separators are written.
    EXPECT_EQ(fs::path(ours->file), fs::absolute(root.path() / "assets/fonts/Ours.ttf"));
    EXPECT_DOUBLE_EQ(ours->size, 20);
    EXPECT_TRUE(ours->bold);
    // Unfound files stay as written; the renderer falls back to rough metrics.
    EXPECT_EQ(reg.font(reg.font_index("fnt_gone"))->file, "NoSuchFont.ttf");
    // A sprite font needs no file. 48 is the character code of '0', so the first frame stands for
    // that digit.
    const FontInfo* digits = reg.font(reg.font_index("fnt_digits"));
    EXPECT_EQ(digits->sprite, "spr_digits");
    EXPECT_EQ(digits->first_char, 48);
    EXPECT_DOUBLE_EQ(digits->spacing, 2);
}

TEST(AssetRegistry, AddingAKnownNameReplacesItInPlace) {
    AssetRegistry reg;
    SpriteInfo a;
    a.name = "spr_a";
    a.width = 10;
    SpriteInfo b;
    b.name = "spr_b";
    EXPECT_EQ(reg.add_sprite(a), 0);
    EXPECT_EQ(reg.add_sprite(b), 1);
    a.width = 20;
    // A known name keeps its index and takes the new values, so an index stored earlier still
    // finds the sprite. Appending would have returned 2.
    EXPECT_EQ(reg.add_sprite(a), 0);
    EXPECT_EQ(reg.sprites().size(), 2u);
    EXPECT_DOUBLE_EQ(reg.sprite(0)->width, 20);
    EXPECT_EQ(reg.sprite(0)->index, 0);
}

// The game's own tables must load, and the demo room's pictures and the
// sounds other code names must be there.
TEST(AssetRegistry, GameDataLoads) {
    AssetRegistry reg;
    std::string err;
    ASSERT_TRUE(reg.load(SORTIE_SOURCE_DIR, &err)) << err;
    for (const char* s : {"spr_demo_jet", "spr_demo_tank", "spr_demo_ground", "spr_demo_cloud", "spr_demo_sky"}) {
        const SpriteInfo* info = reg.sprite(reg.sprite_index(s));
        ASSERT_NE(info, nullptr) << s;
        // load accepts a row whose picture is not on disk, as the tests above rely on, so the
        // files have to be checked separately.
        for (const auto& f : info->files) EXPECT_TRUE(fs::exists(reg.root() / "assets/sprites" / f)) << f;
    }
    for (const char* s : {"snd_click", "snd_explosion1", "snd_explosion5", "snd_jet_engine", "snd_takeoff", "snd_crash",
                          "snd_gun", "snd_missile", "snd_bomb_drop", "snd_alarm", "snd_menu_music"}) {
        const SoundInfo* info = reg.sound(reg.sound_index(s));
        ASSERT_NE(info, nullptr) << s;
        // A length of zero would mean that neither the recipe, the file nor the row gave the sound
        // a duration.
        EXPECT_GT(info->length, 0) << s;
    }
    EXPECT_TRUE(reg.sound(reg.sound_index("snd_menu_music"))->music);
    // ASSERT, because the next line reads element 0.
    ASSERT_FALSE(reg.fonts().empty());
    EXPECT_EQ(reg.fonts()[0].name, "fnt_ui");  // font 0 is what text gets by default
}

TEST(FindDataRoot, EnvironmentWins) {
    const char* old = std::getenv("SORTIE_DATA_DIR");
    // A copy, because setenv and unsetenv may invalidate the pointer from getenv. After this, old
    // only tells whether the variable was set.
    const std::string saved = old ? old : "";
    // This folder need not exist: the variable's value is returned as given, ahead of any search
    // for assets.
    setenv("SORTIE_DATA_DIR", "/some/where", 1);
    EXPECT_EQ(find_data_root("/usr/bin/sortie"), fs::path("/some/where"));
    // With the variable still set, the search below would not be reached.
    unsetenv("SORTIE_DATA_DIR");
    // A test binary sits in the build tree with no assets beside it: the
    // source tree is the answer.
    EXPECT_TRUE(fs::is_directory(find_data_root(nullptr) / "assets"));
    // Puts the caller's value back for later tests in this process; if there was none, the
    // variable stays unset.
    if (old) setenv("SORTIE_DATA_DIR", saved.c_str(), 1);
}
