// scroll_widgets.hpp: the small list pieces ScrollBar (obj_bar), ScrollSlider
// (obj_slider), NumberPlate (obj_card) and AvatarRow (object365). No screen of
// the game makes or reads them; the widget room shows them.
#pragma once

#include "engine/instance.hpp"

namespace sortie {

// obj_bar: a vertical scroll bar; it makes its slider on itself.
class ScrollBar : public Instance {
public:
    // Where the slider's travel starts and ends, from the bar's picture
    // height and its horizontal scale.
    static double top_limit(double y, double bar_height, double xscale) { return y - bar_height / 2 + 75 * xscale; }
    static double bottom_limit(double y, double bar_height, double xscale) {
        return y + bar_height / 10 - 75 * xscale;
    }
    void on_create() override;
};

// obj_slider: follows a held touch between its bar's limits and reports
// where it stands as a percentage, 100 at the top and 0 at the bottom.
class ScrollSlider : public Instance {
public:
    double topLimit = 0, bottomLimit = 0;
    double percentage = 100;
    bool grabbed = false;
    double yy = 0;  // the slider's offset from the touch

    void on_touch(const TouchEvent& e) override;
    void on_step() override;
    void fields(FieldVisitor& v) override;
};

// obj_card: a number on a small plate; its own picture is squashed away.
class NumberPlate : public Instance {
public:
    double p = 0;
    void on_create() override;
    void on_draw() override;
    void fields(FieldVisitor& v) override;
};

// object365: a row of the ten first avatar pictures.
class AvatarRow : public Instance {
public:
    static constexpr int kAvatars = 10;
    void on_create() override;
};

void register_scroll_widget_types();

}  // namespace sortie
