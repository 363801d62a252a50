// The window's first size: the largest picture of the game's 900:505 shape
// whose window, title bar and frame included, fits the desktop's usable area.
#pragma once

namespace sortie::sdl {

struct Borders {
    int top = 0, left = 0, bottom = 0, right = 0;  // the window manager's decorations
};

struct WindowFit {
    int w = 0, h = 0;  // the drawable area, in window points
    int x = 0, y = 0;  // the decorated window's client origin, centred in the area
};

// `area_*`: the usable area (display minus panels); a degenerate area gives
// the GUI layer's own size.
WindowFit fit_window(int area_x, int area_y, int area_w, int area_h, const Borders& borders);

struct Bar {
    int x = 0, y = 0, w = 0, h = 0;
};

// The parts of an out_w x out_h output that a picture at `inner` leaves
// uncovered: at most four bars (above, below, left, right), none empty.
// Returns how many it wrote to `bars`.
int letterbox_bars(int out_w, int out_h, Bar inner, Bar bars[4]);

}  // namespace sortie::sdl
