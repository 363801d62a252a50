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

int letterbox_bars(int out_w, int out_h, Bar in, Bar bars[4]) {
    // The picture cut to the output; one that misses it leaves it all bare.
    const int l = std::clamp(in.x, 0, out_w), r = std::clamp(in.x + in.w, 0, out_w);
    const int t = std::clamp(in.y, 0, out_h), b = std::clamp(in.y + in.h, 0, out_h);
    int n = 0;
    auto add = [&](int x, int y, int w, int h) {
        if (w > 0 && h > 0) bars[n++] = Bar{x, y, w, h};
    };
    if (r <= l || b <= t) {
        add(0, 0, out_w, out_h);
        return n;
    }
    add(0, 0, out_w, t);            // above, the full width
    add(0, b, out_w, out_h - b);    // below, the full width
    add(0, t, l, b - t);            // left, between them
    add(r, t, out_w - r, b - t);    // right
    return n;
}

}  // namespace sortie::sdl
