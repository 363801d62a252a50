// The game's pictures, fonts and sounds as the core knows them: names,
// sizes, origins and collision masks. The pixels and samples themselves live
// in the backend; the core only needs metrics, so a headless test knows
// exactly where an instance's mask lies.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/name_map.hpp"

namespace sortie {

struct Point {
    double x = 0, y = 0;
};

struct SpriteInfo {
    std::string name;
    int index = -1;
    std::vector<std::string> files;  // one per frame, relative to assets/sprites; fewer files than frames repeat the last
    int frames = 1;
    double width = 1, height = 1;    // picture size in pixels
    double xorigin = 0, yorigin = 0;
    // Collision box in picture pixels (left, top, right, bottom), inclusive of left/top.
    double bbox_left = 0, bbox_top = 0, bbox_right = 1, bbox_bottom = 1;
    // Optional precise outline (picture pixels); empty means the box is the mask.
    std::vector<Point> outline{};
    // Per-frame tint or turn produced from one drawing: degrees added per frame.
    double frame_turn = 0;
    std::vector<std::string> groups{};  // preload groups
};

struct FontInfo {
    std::string name;
    int index = -1;
    std::string file;      // a TTF under assets/fonts or a system font path; empty for a picture font
    double size = 16;
    bool bold = false;
    // A font made from the frames of a picture: frame i draws character first_char + i,
    // or the characters of `glyphs` in order when that is set.
    std::string sprite;
    int first_char = 32;
    std::string glyphs;
    double spacing = 0;
};

// A sound is either a file under assets/sounds or a synthesised recipe.
struct SoundRecipe {
    std::string wave = "noise";  // noise, sine, square, saw, triangle
    double duration = 0.3;       // seconds
    double freq = 440, freq_end = -1;  // Hz; freq_end < 0: constant
    double attack = 0.01, decay = 0.1, sustain = 0.7, release = 0.1;
    double volume = 0.8;
    double lowpass = 0;          // 0: none; else cut-off in Hz
    double vibrato = 0, vibrato_rate = 0;
    double delay = 0;            // seconds of silence before it starts (layers of a tune)
    std::vector<SoundRecipe> layers;  // mixed on top
};

struct SoundInfo {
    std::string name;
    int index = -1;
    std::string file;
    SoundRecipe recipe;
    bool music = false;
    double length = 0;  // seconds; filled from the recipe or the file
};

class AssetRegistry {
public:
    // Reads assets/sprites/manifest.json, assets/fonts/fonts.json and
    // assets/sounds/sounds.json under `root` (any may be missing).
    bool load(const std::filesystem::path& root, std::string* error = nullptr);
    const std::filesystem::path& root() const { return root_; }

    int add_sprite(SpriteInfo info);
    int add_font(FontInfo info);
    int add_sound(SoundInfo info);

    int sprite_index(std::string_view name) const;  // -1 when unknown
    int font_index(std::string_view name) const;
    int sound_index(std::string_view name) const;

    const SpriteInfo* sprite(int index) const;
    const FontInfo* font(int index) const;
    const SoundInfo* sound(int index) const;

    const std::vector<SpriteInfo>& sprites() const { return sprites_; }
    const std::vector<FontInfo>& fonts() const { return fonts_; }
    const std::vector<SoundInfo>& sounds() const { return sounds_; }

private:
    std::filesystem::path root_;
    std::vector<SpriteInfo> sprites_;
    std::vector<FontInfo> fonts_;
    std::vector<SoundInfo> sounds_;
    NameMap sprite_names_, font_names_, sound_names_;
};

// The folder holding assets/ and rooms/: SORTIE_DATA_DIR, else beside the
// binary (build/..), else the source tree the build was configured from.
std::filesystem::path find_data_root(const char* argv0);

}  // namespace sortie
