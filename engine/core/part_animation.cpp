/*
 * Turns JSON into an animation of sprite parts hung on one another, and the animation into sprite
 * commands for a given time. load_shared hands a file's text to parse, which guards parse_object
 * against values of the wrong kind. Parents stand before their children in the part list, and draw
 * relies on that order: it walks the list once, asks pose for each part's blended key and places
 * the part in its parent's finished frame.
 */
#include "engine/part_animation.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>

namespace sortie {

std::optional<PartAnimation> PartAnimation::parse(const std::string& text, const AssetRegistry& assets,
                                                  std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<PartAnimation> {
        if (error) *error = why;
        return std::nullopt;
    };
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    // A value of the wrong kind is a bad file, not a crash of the game.
    try {
        return parse_object(j, assets, error);
    } catch (const nlohmann::json::exception& e) {
        return fail(e.what());
    }
}

// The path as written is the key, so two spellings of one file make two entries, and a file
// changed after its first load is not read again. A failed load returns null and is not kept, so
// the next call tries again.
std::shared_ptr<const PartAnimation> PartAnimation::load_shared(const std::filesystem::path& file,
                                                                const AssetRegistry& assets) {
    static std::map<std::string, std::shared_ptr<const PartAnimation>> cache;
    auto it = cache.find(file.string());
    if (it != cache.end()) return it->second;
    std::ifstream in(file);
    if (!in) return nullptr;
    std::stringstream ss;
    ss << in.rdbuf();
    auto anim = parse(ss.str(), assets);
    if (!anim) return nullptr;
    auto shared = std::make_shared<const PartAnimation>(std::move(*anim));
    cache[file.string()] = shared;
    return shared;
}

std::optional<PartAnimation> PartAnimation::parse_object(const nlohmann::json& j, const AssetRegistry& assets,
                                                         std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<PartAnimation> {
        if (error) *error = why;
        return std::nullopt;
    };
    PartAnimation a;
    a.name = j.value("name", "");
    a.length = j.value("length", 30.0);
    a.loop = j.value("loop", true);
    // pose takes time modulo length, and zero would make that NaN.
    if (a.length <= 0) return fail("length must be positive");
    for (auto& p : j.value("parts", nlohmann::json::array())) {
        AnimPart part;
        part.name = p.value("name", "");
        std::string spr = p.value("sprite", "");
        part.sprite = assets.sprite_index(spr);
        if (part.sprite < 0) return fail("part " + part.name + " names unknown sprite " + spr);
        part.sprite_frame = p.value("frame", 0);
        std::string parent = p.value("parent", "");
        if (!parent.empty()) {
            // Only parts already read are searched, so no part can hang on itself and no cycle can
            // form. The search runs to the end: of several parts with one name, the latest becomes
            // the parent.
            for (size_t i = 0; i < a.parts.size(); ++i)
                if (a.parts[i].name == parent) part.parent = static_cast<int>(i);
            if (part.parent < 0) return fail("part " + part.name + " hangs on " + parent + ", which comes later or not at all");
        }
        if (p.contains("pivot")) {
            part.pivot_x = p["pivot"].at(0).get<double>();
            part.pivot_y = p["pivot"].at(1).get<double>();
        }
        for (auto& k : p.value("keys", nlohmann::json::array())) {
            PartKey key;
            key.frame = k.value("frame", 0.0);
            key.angle = k.value("angle", 0.0);
            key.dx = k.value("dx", 0.0), key.dy = k.value("dy", 0.0);
            key.xscale = k.value("xscale", 1.0), key.yscale = k.value("yscale", 1.0);
            key.alpha = k.value("alpha", 1.0);
            // Equal frames are allowed and make a jump: with keys at 10, 10 and 20, time 10 shows
            // the first of the pair, and time 11 blends from the second.
            if (!part.keys.empty() && key.frame < part.keys.back().frame)
                return fail("keys of " + part.name + " are not in frame order");
            part.keys.push_back(key);
        }
        a.parts.push_back(std::move(part));
    }
    return a;
}

PartKey PartAnimation::pose(int index, double time) const {
    const AnimPart& p = parts.at(index);
    if (p.keys.empty()) return PartKey{};
    // fmod keeps the sign of time, hence the second round: with length 30, time -5 gives -5, then
    // 25.
    double t = loop ? std::fmod(std::fmod(time, length) + length, length) : std::clamp(time, 0.0, length);
    if (t <= p.keys.front().frame) return p.keys.front();
    for (size_t i = 1; i < p.keys.size(); ++i) {
        const PartKey& a = p.keys[i - 1];
        const PartKey& b = p.keys[i];
        if (t <= b.frame) {
            // Keys at 0 and 10 with angles 0 and 90 give f = 0.4 and angle 36 at t = 4. Angles mix
            // as plain numbers, so 350 to 10 turns back through 180.
            double f = b.frame > a.frame ? (t - a.frame) / (b.frame - a.frame) : 1;
            auto mix = [f](double u, double v) { return u + (v - u) * f; };
            return PartKey{t, mix(a.angle, b.angle), mix(a.dx, b.dx), mix(a.dy, b.dy),
                           mix(a.xscale, b.xscale), mix(a.yscale, b.yscale), mix(a.alpha, b.alpha)};
        }
    }
    return p.keys.back();
}

void PartAnimation::draw(DrawList& out, double time, double x, double y, double xs, double ys, double angle,
                         Color colour, double alpha) const {
    struct World {
        double x, y, angle, xs, ys;
    };
    std::vector<World> placed(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        const AnimPart& p = parts[i];
        PartKey k = pose(static_cast<int>(i), time);
        World parent = p.parent < 0 ? World{x, y, angle, xs, ys} : placed[p.parent];
        // The pivot and shift live in the parent's turned, scaled frame.
        double lx = (p.pivot_x + k.dx) * parent.xs, ly = (p.pivot_y + k.dy) * parent.ys;
        double a = parent.angle * std::numbers::pi / 180.0;
        // y grows downwards, so a positive angle turns anticlockwise on screen: at 90 degrees a
        // shift of (10, 0) moves the part 10 up.
        double wx = parent.x + lx * std::cos(a) + ly * std::sin(a);
        double wy = parent.y - lx * std::sin(a) + ly * std::cos(a);
        // A mirrored parent mirrors the turn of its children too.
        double turn = (parent.xs * parent.ys < 0) ? -k.angle : k.angle;
        placed[i] = World{wx, wy, parent.angle + turn, parent.xs * k.xscale, parent.ys * k.yscale};
        // Children inherit scale and turn, but a key's alpha fades only its own part.
        out.push_back(SpriteCmd{p.sprite, p.sprite_frame, wx, wy, placed[i].xs, placed[i].ys, placed[i].angle, colour,
                                alpha * k.alpha});
    }
}

}  // namespace sortie
