#include "platform/sdl/window_fit.hpp"

#include <algorithm>

#include "engine/draw.hpp"

namespace sortie::sdl {

WindowFit fit_window(int area_x, int area_y, int area_w, int area_h, const Borders& b) {
    const int gw = static_cast<int>(kGuiWidth), gh = static_cast<int>(kGuiHeight);
    const int room_w = area_w - b.left - b.right, room_h = area_h - b.top - b.bottom;
    WindowFit f;
    if (room_w <= 0 || room_h <= 0) {
        f.w = gw, f.h = gh;
    } else {
        // Whole points only, and never a point taller or wider than the room.
        f.w = std::min(room_w, room_h * gw / gh);
        f.h = f.w * gh / gw;
        f.w = std::max(f.w, 1), f.h = std::max(f.h, 1);
    }
    f.x = area_x + b.left + std::max(0, (room_w - f.w) / 2);
    f.y = area_y + b.top + std::max(0, (room_h - f.h) / 2);
    return f;
}

}  // namespace sortie::sdl
