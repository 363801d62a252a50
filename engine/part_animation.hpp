// A small keyframed animation of picture parts, standing in for skeletal
// animation: each part is a sprite hung on a parent part at a pivot, turned
// and shifted by keyframes that are eased linearly between frames.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/draw.hpp"

namespace sortie {

struct PartKey {
    double frame = 0;
    double angle = 0;       // degrees, counter-clockwise, relative to the parent
    double dx = 0, dy = 0;  // shift from the pivot, in the parent's frame
    double xscale = 1, yscale = 1;
    double alpha = 1;
};

struct AnimPart {
    std::string name;
    int sprite = -1;
    int sprite_frame = 0;
    int parent = -1;            // index of an earlier part, -1 for the root
    double pivot_x = 0, pivot_y = 0;  // where it hangs on its parent (parent's picture pixels from its origin)
    std::vector<PartKey> keys;  // by ascending frame; none: the rest pose
};

struct PartAnimation {
    std::string name;
    double length = 30;  // frames; the time wraps when looping
    bool loop = true;
    std::vector<AnimPart> parts;  // parents before children; drawn in this order

    // Reads {"name", "length", "loop", "parts": [{"name","sprite","frame","parent","pivot":[x,y],"keys":[{...}]}]};
    // sprite names are resolved in `assets`.
    static std::optional<PartAnimation> parse(const std::string& json_text, const AssetRegistry& assets,
                                              std::string* error = nullptr);
    // The animation in `file`, read and parsed once per file for the whole
    // run and shared by every figure that shows it; null when the file is
    // missing or bad.
    static std::shared_ptr<const PartAnimation> load_shared(const std::filesystem::path& file,
                                                            const AssetRegistry& assets);
    // The pose of every part at `time` (frames), placed at (x, y) with the
    // whole figure scaled and turned.
    void draw(DrawList& out, double time, double x, double y, double xscale = 1, double yscale = 1,
              double angle = 0, Color colour = colors::white, double alpha = 1) const;
    PartKey pose(int part, double time) const;

private:
    static std::optional<PartAnimation> parse_object(const nlohmann::json& j, const AssetRegistry& assets,
                                                     std::string* error);
};

}  // namespace sortie
