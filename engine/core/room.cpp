/*
 * Reads room definitions from a folder of JSON files and finds them by name or by their place in a
 * running order. load passes each file's text to parse, which wraps the JSON in a Members reader;
 * a member of the wrong type throws BadField, and parse turns that into an error text, so the
 * exception doesn't leave it. Finished rooms go through add, and order.json, read last, fills the
 * separate list of names that number and by_number use.
 */
#include "engine/room.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/json_value.hpp"

namespace sortie {

// Takes exactly # and six hex digits in either case; each pair makes one byte, so "#336699" gives
// 3 * 16 + 3 = 51, then 102 and 153.
std::optional<Color> parse_colour(std::string_view t) {
    if (t.size() != 7 || t[0] != '#') return std::nullopt;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    int v[6];
    for (int i = 0; i < 6; ++i)
        if ((v[i] = hex(t[i + 1])) < 0) return std::nullopt;
    return Color{static_cast<std::uint8_t>(v[0] * 16 + v[1]), static_cast<std::uint8_t>(v[2] * 16 + v[3]),
                 static_cast<std::uint8_t>(v[4] * 16 + v[5])};
}

namespace {

using nlohmann::json;

// A member of the wrong JSON type: the message names the member's path in
// the file, so whoever edits a room sees where it went wrong.
struct BadField {
    std::string why;
};

// Reads the members of one JSON object with the types their defaults have.
// A missing member takes its default; any other type is a BadField.
class Members {
public:
    // Holds a reference to the JSON object, so the document must outlive the reader; the path is
    // empty for the root.
    Members(const json& o, std::string path) : o_(o), path_(std::move(path)) {}

    double number(const char* key, double def) const {
        const json* v = find(key);
        if (!v) return def;
        // true and false read as 1 and 0, as they always have.
        if (v->is_boolean()) return v->get<bool>() ? 1.0 : 0.0;
        if (!v->is_number()) throw BadField{at(key) + " must be a number"};
        return v->get<double>();
    }
    int whole(const char* key, int def) const {
        const json* v = find(key);
        if (!v) return def;
        if (!v->is_number()) throw BadField{at(key) + " must be a number"};
        const double d = v->get<double>();
        // The range keeps the cast to int from overflowing, and the negated form also refuses NaN.
        // 3.0 passes as 3, while 3.5 is an error.
        if (!(d >= -1e9 && d <= 1e9) || d != std::floor(d)) throw BadField{at(key) + " must be a whole number"};
        return static_cast<int>(d);
    }
    bool flag(const char* key, bool def) const {
        const json* v = find(key);
        if (!v) return def;
        if (!v->is_boolean()) throw BadField{at(key) + " must be true or false"};
        return v->get<bool>();
    }
    std::string text(const char* key, const std::string& def = {}) const {
        const json* v = find(key);
        if (!v) return def;
        if (!v->is_string()) throw BadField{at(key) + " must be a text"};
        return v->get<std::string>();
    }
    // Empty both when the member is missing and when its text is no colour; a caller that must
    // tell these apart asks find first.
    std::optional<Color> colour(const char* key) const {
        const json* v = find(key);
        if (!v) return std::nullopt;
        if (!v->is_string()) throw BadField{at(key) + " must be a colour text like \"#336699\""};
        return parse_colour(v->get<std::string>());
    }
    // Each element of a list member, which must be an object.
    template <class F>
    void each(const char* key, F&& f) const {
        const json* v = find(key);
        if (!v) return;
        if (!v->is_array()) throw BadField{at(key) + " must be a list"};
        for (std::size_t i = 0; i < v->size(); ++i) {
            // The path grows with each level, so a bad depth in the third layer is reported as
            // layers[2].depth.
            const std::string path = at(key) + "[" + std::to_string(i) + "]";
            const json& e = (*v)[i];
            if (!e.is_object()) throw BadField{path + " must be an object"};
            f(Members(e, path));
        }
    }
    // A member set to null is still found, so it fails the type checks instead of taking the
    // default.
    const json* find(const char* key) const {
        auto it = o_.find(key);
        return it == o_.end() ? nullptr : &*it;
    }
    std::string at(const char* key) const { return path_.empty() ? std::string(key) : path_ + "." + key; }

private:
    const json& o_;
    std::string path_;
};

}  // namespace

std::optional<RoomDef> RoomLibrary::parse(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<RoomDef> {
        if (error) *error = why;
        return std::nullopt;
    };
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    RoomDef r;
    try {
        const Members m(j, "");
        r.name = m.text("name");
        if (r.name.empty()) return fail("room has no name");
        r.width = m.number("width", kGuiWidth);
        r.height = m.number("height", kGuiHeight);
        // The find makes a malformed background an error, while a missing one keeps the default of
        // RoomDef.
        if (m.find("background")) {
            auto c = m.colour("background");
            if (!c) return fail("bad background colour");
            r.background = *c;
        }
        r.draw_background = m.flag("draw_background", true);
        r.persistent = m.flag("persistent", false);
        m.each("layers", [&](const Members& l) {
            RoomLayer L;
            L.name = l.text("name");
            L.depth = l.number("depth", 0.0);
            L.sprite = l.text("sprite");
            L.x = l.number("x", 0.0), L.y = l.number("y", 0.0);
            L.hspeed = l.number("hspeed", 0.0), L.vspeed = l.number("vspeed", 0.0);
            L.xscale = l.number("xscale", 1.0), L.yscale = l.number("yscale", 1.0);
            L.htile = l.flag("htile", false), L.vtile = l.flag("vtile", false);
            L.stretch = l.flag("stretch", false);
            L.alpha = l.number("alpha", 1.0);
            L.visible = l.flag("visible", true);
            // Unlike the background, a malformed colour text here is passed over and the layer
            // keeps its default colour.
            if (auto c = l.colour("colour")) L.colour = *c;
            r.layers.push_back(L);
        });
        m.each("views", [&](const Members& v) {
            RoomView V;
            V.index = v.whole("index", 0);
            V.visible = v.flag("visible", true);
            V.x = v.number("x", 0.0), V.y = v.number("y", 0.0);
            V.w = v.number("w", kGuiWidth), V.h = v.number("h", kGuiHeight);
            V.port_x = v.number("port_x", 0.0), V.port_y = v.number("port_y", 0.0);
            V.port_w = v.number("port_w", kGuiWidth), V.port_h = v.number("port_h", kGuiHeight);
            V.angle = v.number("angle", 0.0);
            r.views.push_back(V);
        });
        // Must come after the views are read: a room that lists views has them enabled unless the
        // file says otherwise.
        r.views_enabled = m.flag("views_enabled", !r.views.empty());
        m.each("instances", [&](const Members& p) {
            PlacedInstance P;
            P.type = p.text("type");
            // Inside these callbacks a throw is the way to fail the whole room, since a return
            // would only end the current element.
            if (P.type.empty()) throw BadField{"placed instance without a type"};
            P.layer = p.text("layer");
            P.x = p.number("x", 0.0), P.y = p.number("y", 0.0);
            if (const json* f = p.find("fields")) {
                auto fm = map_from_json(*f);
                if (!fm) throw BadField{"fields of a " + P.type + " are not an object"};
                P.fields = std::move(*fm);
            }
            r.instances.push_back(std::move(P));
        });
    } catch (const BadField& e) {
        return fail(e.why);
    }
    return r;
}

// Stops at the first bad file and names it in the error; the rooms added before it stay in the
// library. A missing or malformed order.json is no failure and leaves the order as it was.
bool RoomLibrary::load(const std::filesystem::path& dir, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        if (error) *error = "no rooms folder at " + dir.string();
        return false;
    }
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".json" && e.path().filename() != "order.json") files.push_back(e.path());
    // A directory lists its files in no fixed order. Sorting makes the outcome repeatable, as when
    // two files name the same room and the later one wins.
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        std::ifstream in(f);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string why;
        auto r = parse(ss.str(), &why);
        if (!r) {
            if (error) *error = f.filename().string() + ": " + why;
            return false;
        }
        add(std::move(*r));
    }
    std::ifstream in(dir / "order.json");
    if (in) {
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_array()) {
            // Entries that are not texts are dropped and the rest move up: ["a", 5, "b"] gives b
            // the number 1. The names are not checked against the rooms.
            order_.clear();
            for (auto& n : j)
                if (n.is_string()) order_.push_back(n.get<std::string>());
        }
    }
    return true;
}

// Names stay unique: a room with a known name replaces the old one in its place, so a pointer from
// find then shows the new definition.
void RoomLibrary::add(RoomDef def) {
    for (auto& r : rooms_)
        if (r.name == def.name) {
            r = std::move(def);
            return;
        }
    rooms_.push_back(std::move(def));
}

const RoomDef* RoomLibrary::find(std::string_view name) const {
    for (auto& r : rooms_)
        if (r.name == name) return &r;
    return nullptr;
}

// Returns the first position if a name is listed twice, and -1 for a room outside the order.
int RoomLibrary::number(std::string_view name) const {
    for (size_t i = 0; i < order_.size(); ++i)
        if (order_[i] == name) return static_cast<int>(i);
    return -1;
}

// Null for a number out of range, and also for an ordered name that no room bears.
const RoomDef* RoomLibrary::by_number(int n) const {
    if (n < 0 || n >= static_cast<int>(order_.size())) return nullptr;
    return find(order_[n]);
}

}  // namespace sortie
