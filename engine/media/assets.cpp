/*
 * Reads the sprite, font and sound tables from the JSON files under assets/, keeps them in
 * AssetRegistry, and finds the folder they live in. load() walks the table files of each kind;
 * load_list reads one file, has a parser turn its rows into records, and adds them only once the
 * whole file has parsed. Parsers report trouble by throwing, and load_list turns that into a line
 * of error text, so one bad file does not stop the others. A record's index is its position in its
 * list, and the name map beside the list must agree with it.
 */
#include "engine/assets.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <set>

#include "engine/synth.hpp"

namespace sortie {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Data files are edited by hand: a misspelt key must fail loudly rather than
// be ignored and leave a sprite with a default origin.
void check_keys(const json& row, std::initializer_list<const char*> allowed, const std::string& what) {
    // Stops at the first key outside the list. The lists in the parsers are therefore part of the
    // file format: a new field has to be added there as well as read, or each row that uses it is
    // refused.
    for (const auto& [key, value] : row.items()) {
        bool known = false;
        for (const char* a : allowed) known = known || key == a;
        if (!known) throw std::runtime_error(what + ": unknown key \"" + key + "\"");
    }
}

// The row is not known by name yet, so errors give its position, counted from 0. The contains()
// test must come before row["name"]: on a const json, operator[] may not be used with a key that
// is absent.
std::string row_name(const json& row, const char* kind, std::size_t i) {
    if (!row.is_object()) throw std::runtime_error(std::string(kind) + " " + std::to_string(i) + " is not an object");
    if (!row.contains("name") || !row["name"].is_string() || row["name"].get<std::string>().empty())
        throw std::runtime_error(std::string(kind) + " " + std::to_string(i) + " has no name");
    return row["name"].get<std::string>();
}

// Insists on exactly n entries, so callers can index the result without checking: a "size" of [32]
// throws here instead of being read past its end.
std::vector<double> numbers(const json& v, std::size_t n, const std::string& what) {
    if (!v.is_array() || v.size() != n) throw std::runtime_error(what + " needs " + std::to_string(n) + " numbers");
    std::vector<double> out;
    for (const auto& x : v) {
        if (!x.is_number()) throw std::runtime_error(what + " needs " + std::to_string(n) + " numbers");
        out.push_back(x.get<double>());
    }
    return out;
}

// Reads {"<list>": [rows...]}; a missing file is an empty list.
std::optional<json> read_list(const fs::path& file, const char* list) {
    std::ifstream in(file);
    // A file that does not open gives nullopt, which load_list counts as success; a file that
    // opens but is malformed throws instead.
    if (!in) return std::nullopt;
    // The true after the null callback makes a syntax error throw; the last argument lets the
    // hand-edited tables carry comments.
    json doc = json::parse(in, nullptr, true, /*ignore_comments=*/true);
    if (!doc.is_object() || !doc.contains(list) || !doc[list].is_array())
        throw std::runtime_error(std::string("expected an object with a \"") + list + "\" list");
    return doc[list];
}

// Builds one sprite from its row or throws. Wrong JSON types throw too, from get() and value(),
// and end up in the same error text as the checks made here.
SpriteInfo parse_sprite(const json& row, const std::string& name) {
    const std::string what = "sprite " + name;
    check_keys(row, {"name", "file", "files", "frames", "size", "origin", "box", "outline", "turn", "groups"}, what);
    SpriteInfo s;
    s.name = name;
    // "file" and "files" may both be given; the single file then comes first in the list.
    if (row.contains("file")) s.files.push_back(row["file"].get<std::string>());
    if (row.contains("files")) {
        for (const auto& f : row["files"]) s.files.push_back(f.get<std::string>());
    }
    if (s.files.empty()) throw std::runtime_error(what + " has no file");
    // Without "frames", each file counts as one frame, so four files give 4. A single image
    // holding several frames has to state its number.
    s.frames = row.value("frames", static_cast<int>(s.files.size()));
    if (s.frames < 1) throw std::runtime_error(what + ": frames must be at least 1");
    if (!row.contains("size")) throw std::runtime_error(what + " has no size");
    auto size = numbers(row["size"], 2, what + " size");
    s.width = size[0];
    s.height = size[1];
    if (s.width <= 0 || s.height <= 0) throw std::runtime_error(what + ": size must be positive");
    if (row.contains("origin")) {
        auto o = numbers(row["origin"], 2, what + " origin");
        s.xorigin = o[0];
        s.yorigin = o[1];
    }
    // The whole image is the starting box, in effect when the row gives neither a box nor an
    // outline.
    s.bbox_left = 0, s.bbox_top = 0, s.bbox_right = s.width, s.bbox_bottom = s.height;
    if (row.contains("box")) {
        auto b = numbers(row["box"], 4, what + " box");
        s.bbox_left = b[0], s.bbox_top = b[1], s.bbox_right = b[2], s.bbox_bottom = b[3];
        // Equal edges pass, so a box may have no width or height; only reversed edges are refused.
        if (s.bbox_right < s.bbox_left || s.bbox_bottom < s.bbox_top)
            throw std::runtime_error(what + ": box runs left, top, right, bottom");
    }
    if (row.contains("outline")) {
        for (const auto& p : row["outline"]) {
            auto xy = numbers(p, 2, what + " outline point");
            s.outline.push_back({xy[0], xy[1]});
        }
        if (s.outline.size() < 3) throw std::runtime_error(what + ": an outline needs at least 3 points");
        // The box follows the outline so that broad-phase checks stay true.
        if (!row.contains("box")) {
            // Starts from the first point rather than from zero, because the outline need not
            // contain the zero point. Points (2,3), (8,3), (5,9) give left 2, top 3, right 8,
            // bottom 9.
            s.bbox_left = s.bbox_right = s.outline[0].x;
            s.bbox_top = s.bbox_bottom = s.outline[0].y;
            for (const auto& p : s.outline) {
                s.bbox_left = std::min(s.bbox_left, p.x), s.bbox_right = std::max(s.bbox_right, p.x);
                s.bbox_top = std::min(s.bbox_top, p.y), s.bbox_bottom = std::max(s.bbox_bottom, p.y);
            }
        }
    }
    s.frame_turn = row.value("turn", 0.0);
    if (row.contains("groups")) {
        for (const auto& g : row["groups"]) s.groups.push_back(g.get<std::string>());
    }
    return s;
}

// These names have to match the branches of render_layer in synth.cpp, whose last branch plays any
// other name as noise; the check in parse_recipe keeps a misspelt wave from getting that far.
const std::set<std::string> kWaves = {"noise", "sine", "square", "saw", "triangle"};

// Reads the sound fields shared by a whole sound and by its layers. Passing the field's own value
// as the default keeps SoundRecipe the one place where defaults are set.
SoundRecipe parse_recipe(const json& row, const std::string& what) {
    SoundRecipe r;
    r.wave = row.value("wave", r.wave);
    if (!kWaves.count(r.wave)) throw std::runtime_error(what + ": unknown wave \"" + r.wave + "\"");
    r.duration = row.value("duration", r.duration);
    r.freq = row.value("freq", r.freq);
    r.freq_end = row.value("freq_end", r.freq_end);
    r.attack = row.value("attack", r.attack);
    r.decay = row.value("decay", r.decay);
    r.sustain = row.value("sustain", r.sustain);
    r.release = row.value("release", r.release);
    r.volume = row.value("volume", r.volume);
    r.lowpass = row.value("lowpass", r.lowpass);
    r.vibrato = row.value("vibrato", r.vibrato);
    r.vibrato_rate = row.value("vibrato_rate", r.vibrato_rate);
    r.delay = row.value("delay", r.delay);
    if (r.duration < 0 || r.delay < 0) throw std::runtime_error(what + ": duration and delay cannot be negative");
    if (row.contains("layers")) {
        // A layer starts from SoundRecipe's defaults and takes nothing from the recipe around it.
        // Layers may hold layers, so this recurses; the top row's keys were already checked by
        // parse_sound, which allows a few more.
        for (const auto& layer : row["layers"]) {
            check_keys(layer, {"wave", "duration", "freq", "freq_end", "attack", "decay", "sustain", "release",
                               "volume", "lowpass", "vibrato", "vibrato_rate", "delay", "layers"},
                       what + " layer");
            r.layers.push_back(parse_recipe(layer, what));
        }
    }
    return r;
}

// Seconds of audio in a RIFF/WAVE file, or 0 when it is not one.
double wav_length(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char hdr[12];
    if (!in.read(hdr, 12) || std::string(hdr, 4) != "RIFF" || std::string(hdr + 8, 4) != "WAVE") return 0;
    // Puts the bytes together lowest first, as RIFF stores them, whatever the machine's own order.
    // The top byte is made unsigned before the shift, since a value of 128 or more would not fit
    // an int.
    auto u32 = [](const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); };
    std::uint32_t byte_rate = 0;
    unsigned char chunk[8];
    // Walks the chunks by their stated sizes, because others may stand before or between "fmt "
    // and "data".
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        const std::string id(reinterpret_cast<char*>(chunk), 4);
        const std::uint32_t size = u32(chunk + 4);
        if (id == "fmt " && size >= 16) {
            unsigned char fmt[16];
            if (!in.read(reinterpret_cast<char*>(fmt), 16)) return 0;
            // The average bytes per second sit at offset 8 of the format chunk, so channels and
            // sample width need not be worked out.
            byte_rate = u32(fmt + 8);
            // Skips what is left of the chunk, plus the pad byte that follows an odd size: a chunk
            // of 18 bytes leaves 2 to skip.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (id == "data") {
            // 352800 bytes at 176400 bytes per second give 2.0 seconds. With no usable format
            // chunk before the data the rate is still 0, and so is the answer.
            return byte_rate ? static_cast<double>(size) / byte_rate : 0;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0;
}

// A row with "file" plays that file, and its recipe keys are accepted but not read; a row without
// one is synthesised from them. The length comes from the WAVE header or the recipe, unless
// "length" replaces it at the end.
SoundInfo parse_sound(const json& row, const std::string& name, const fs::path& dir) {
    const std::string what = "sound " + name;
    check_keys(row, {"name", "file", "music", "length", "wave", "duration", "freq", "freq_end", "attack", "decay",
                     "sustain", "release", "volume", "lowpass", "vibrato", "vibrato_rate", "delay", "layers"},
               what);
    SoundInfo s;
    s.name = name;
    s.music = row.value("music", false);
    if (row.contains("file")) {
        s.file = row["file"].get<std::string>();
        s.length = wav_length(dir / s.file);
    } else {
        s.recipe = parse_recipe(row, what);
        s.length = recipe_length(s.recipe);
    }
    // Compressed files cannot be timed without decoding them: the row says.
    if (row.contains("length")) s.length = row["length"].get<double>();
    return s;
}

// Fonts are named by file; the game's own folder wins, then the system's.
std::string resolve_font(const fs::path& fonts_dir, const std::string& file) {
    // Empty has to stay empty: parse_font uses that to tell that the row names no file. Joined to
    // a folder it would no longer be empty.
    if (file.empty()) return file;
    // Joining an absolute path to a folder yields the absolute path itself, so a full path works
    // from the first try. A relative one is also tried against the current directory before the
    // system folders.
    std::vector<fs::path> tries = {fonts_dir / file, fs::path(file)};
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype", "/usr/share/fonts",
                            "/usr/local/share/fonts"})
        tries.push_back(fs::path(dir) / file);
    // Passing an error code makes an unreadable folder count as not found, where the plain calls
    // would throw and fail the whole table.
    std::error_code ec;
    for (const auto& p : tries) {
        if (fs::is_regular_file(p, ec)) return fs::absolute(p, ec).string();
    }
    return file;  // the renderer reports it and falls back to approximate metrics
}

// A font needs a font file, a sprite holding its glyphs, or both. A file name that resolve_font
// could not find still counts as given, so it does not fail the table.
FontInfo parse_font(const json& row, const std::string& name, const fs::path& dir) {
    const std::string what = "font " + name;
    check_keys(row, {"name", "file", "size", "bold", "sprite", "first_char", "glyphs", "spacing"}, what);
    FontInfo f;
    f.name = name;
    f.file = resolve_font(dir, row.value("file", std::string()));
    f.size = row.value("size", f.size);
    f.bold = row.value("bold", false);
    f.sprite = row.value("sprite", std::string());
    f.first_char = row.value("first_char", f.first_char);
    f.glyphs = row.value("glyphs", std::string());
    f.spacing = row.value("spacing", 0.0);
    if (f.file.empty() && f.sprite.empty()) throw std::runtime_error(what + " needs a file or a sprite");
    if (f.size <= 0) throw std::runtime_error(what + ": size must be positive");
    return f;
}

// Loads one table file of any kind: parse makes an Info from a row and its name, add stores it.
// Callers spell out Info because it cannot be deduced from a lambda passed as a std::function.
// Returns false after adding a line to errors.
template <class Info, class Parse>
bool load_list(const fs::path& file, const char* list, const char* kind, Parse parse,
               const std::function<int(Info)>& add, std::string& errors) {
    try {
        auto rows = read_list(file, list);
        if (!rows) return true;
        // All rows or none: a half-loaded table hides which row broke it.
        std::vector<Info> parsed;
        std::set<std::string> seen;
        for (std::size_t i = 0; i < rows->size(); ++i) {
            const std::string name = row_name((*rows)[i], kind, i);
            // Refuses repeats within one file only. The same name in a later file is allowed and
            // replaces the earlier entry through add_named.
            if (!seen.insert(name).second) throw std::runtime_error(std::string(kind) + " " + name + " is listed twice");
            parsed.push_back(parse((*rows)[i], name));
        }
        for (auto& info : parsed) add(std::move(info));
        return true;
    } catch (const std::exception& e) {
        errors += file.string() + ": " + e.what() + "\n";
        return false;
    }
}

// Stores a record under its name and returns its index. A replacement keeps the old index, so
// indices already handed out lead to the new record.
template <class Info>
int add_named(std::vector<Info>& list, NameMap& names, Info info) {
    auto it = names.find(info.name);
    if (it != names.end()) {  // a second definition replaces the first in place
        info.index = it->second;
        list[it->second] = std::move(info);
        return it->second;
    }
    info.index = static_cast<int>(list.size());
    // The name must be copied into the map before info is moved into the list, as the move may
    // leave it empty.
    names.emplace(info.name, info.index);
    list.push_back(std::move(info));
    return list.back().index;
}

// The pointer leads into the vector, so adding another record of that kind can leave it dangling.
// Any index out of range, such as the -1 for an unknown name, gives nullptr.
template <class Info>
const Info* at(const std::vector<Info>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[index] : nullptr;
}

int lookup(const NameMap& names, std::string_view name) {
    auto it = names.find(name);
    return it == names.end() ? -1 : it->second;
}

}  // namespace

// Each subsystem keeps its own table file beside the shared one
// (assets/sprites/flight.json, ...), so the tables load in a fixed order: the
// main file first, then the others by name.
static std::vector<fs::path> table_files(const fs::path& dir, const char* main_file) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (fs::exists(dir / main_file, ec)) out.push_back(dir / main_file);
    std::vector<fs::path> rest;
    // With the error code, a folder that does not exist is an empty range, so a game without that
    // kind of asset still loads.
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json" && e.path().filename() != main_file)
            rest.push_back(e.path());
    // Directory order is unspecified. Sorting makes the indices the same on each machine, and
    // settles which file wins when two define one name.
    std::sort(rest.begin(), rest.end());
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

// Adds to what the registry already holds without clearing it first. On failure the good files are
// still loaded; false means at least one file was refused, and the error text has a line for each.
bool AssetRegistry::load(const fs::path& root, std::string* error) {
    root_ = root;
    std::string errors;
    const fs::path sprites = root / "assets" / "sprites", fonts = root / "assets" / "fonts",
                   sounds = root / "assets" / "sounds";
    bool ok = true;
    // load_list stands before "&& ok" on purpose: the other way round, the first failure would
    // keep the remaining files from being read.
    for (auto& f : table_files(sprites, "manifest.json"))
        ok = load_list<SpriteInfo>(
                 f, "sprites", "sprite", [](const json& r, const std::string& n) { return parse_sprite(r, n); },
                 [this](SpriteInfo i) { return add_sprite(std::move(i)); }, errors) && ok;
    for (auto& f : table_files(fonts, "fonts.json"))
        ok = load_list<FontInfo>(
                 f, "fonts", "font", [&](const json& r, const std::string& n) { return parse_font(r, n, fonts); },
                 [this](FontInfo i) { return add_font(std::move(i)); }, errors) && ok;
    for (auto& f : table_files(sounds, "sounds.json"))
        ok = load_list<SoundInfo>(
                 f, "sounds", "sound", [&](const json& r, const std::string& n) { return parse_sound(r, n, sounds); },
                 [this](SoundInfo i) { return add_sound(std::move(i)); }, errors) && ok;
    // Written on success too, so text from an earlier call does not linger.
    if (error) *error = errors;
    return ok;
}

int AssetRegistry::add_sprite(SpriteInfo info) { return add_named(sprites_, sprite_names_, std::move(info)); }
int AssetRegistry::add_font(FontInfo info) { return add_named(fonts_, font_names_, std::move(info)); }
int AssetRegistry::add_sound(SoundInfo info) {
    // Gives a synthesised sound added straight from code its length; rows from a table normally
    // arrive with one.
    if (info.file.empty() && info.length <= 0) info.length = recipe_length(info.recipe);
    return add_named(sounds_, sound_names_, std::move(info));
}

int AssetRegistry::sprite_index(std::string_view name) const { return lookup(sprite_names_, name); }
int AssetRegistry::font_index(std::string_view name) const { return lookup(font_names_, name); }
int AssetRegistry::sound_index(std::string_view name) const { return lookup(sound_names_, name); }

const SpriteInfo* AssetRegistry::sprite(int index) const { return at(sprites_, index); }
const FontInfo* AssetRegistry::font(int index) const { return at(fonts_, index); }
const SoundInfo* AssetRegistry::sound(int index) const { return at(sounds_, index); }

// Picks the folder that holds "assets": the environment variable first, then the program's folder
// and its parent, then a fixed fallback. The result is not sure to contain assets, as only the
// program's folders are tested.
fs::path find_data_root(const char* argv0) {
    std::error_code ec;
    auto has_assets = [&](const fs::path& p) { return !p.empty() && fs::is_directory(p / "assets", ec); };
    if (const char* env = std::getenv("SORTIE_DATA_DIR"); env && *env) return fs::path(env);
    std::vector<fs::path> exes;
    // This link exists on Linux; elsewhere the read yields an empty path, which the loop skips,
    // and argv0 serves instead.
    exes.push_back(fs::read_symlink("/proc/self/exe", ec));
    if (argv0 && *argv0) exes.push_back(fs::absolute(argv0, ec));
    for (const auto& exe : exes) {
        if (exe.empty()) continue;
        // For /opt/game/bin/game this tries /opt/game/bin and then /opt/game, so both a flat
        // folder and a bin/ layout work.
        const fs::path dir = exe.parent_path();
        if (has_assets(dir)) return dir;
        if (has_assets(dir.parent_path())) return dir.parent_path();
    }
#ifdef SORTIE_SOURCE_DIR
    return fs::path(SORTIE_SOURCE_DIR);
#else
    return fs::current_path(ec);
#endif
}

}  // namespace sortie
