// Rooms as data: size, background, named layers, views and the placed
// instances, read from JSON files under rooms/. The room order table gives
// the numbers the game's launchers use.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/draw.hpp"
#include "engine/value.hpp"

namespace sortie {

struct RoomLayer {
    std::string name;
    double depth = 0;
    // A background picture on the layer (empty: an instance-only layer).
    std::string sprite;
    double x = 0, y = 0, hspeed = 0, vspeed = 0;
    double xscale = 1, yscale = 1;
    bool htile = false, vtile = false;
    bool stretch = false;   // fit the picture to the room
    double alpha = 1;
    Color colour = colors::white;
    bool visible = true;
};

struct RoomView {
    int index = 0;
    bool visible = false;
    double x = 0, y = 0, w = kGuiWidth, h = kGuiHeight;
    double port_x = 0, port_y = 0, port_w = kGuiWidth, port_h = kGuiHeight;
    double angle = 0;
};

struct PlacedInstance {
    std::string type;
    std::string layer;
    double x = 0, y = 0;
    ValueMap fields{};  // built-in (image_xscale, depth, ...) and own fields
};

struct RoomDef {
    std::string name;
    double width = kGuiWidth, height = kGuiHeight;
    Color background = colors::black;
    bool draw_background = true;
    bool persistent = false;
    std::vector<RoomLayer> layers;
    std::vector<RoomView> views;
    bool views_enabled = false;
    std::vector<PlacedInstance> instances;
};

class RoomLibrary {
public:
    // Reads rooms/order.json and every rooms/*.json room file.
    bool load(const std::filesystem::path& rooms_dir, std::string* error = nullptr);
    void add(RoomDef def);
    const RoomDef* find(std::string_view name) const;
    const RoomDef* by_number(int n) const;
    int number(std::string_view name) const;  // position in the room order, -1 if not listed
    const std::vector<std::string>& order() const { return order_; }
    void set_order(std::vector<std::string> order) { order_ = std::move(order); }
    static std::optional<RoomDef> parse(const std::string& json_text, std::string* error = nullptr);

private:
    std::vector<RoomDef> rooms_;
    std::vector<std::string> order_;
};

std::optional<Color> parse_colour(std::string_view text);  // "#rrggbb"

}  // namespace sortie
