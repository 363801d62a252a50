// The editor's frame: the panel whose existence puts every piece into editor
// mode, the top bar with the coins left and the counted pieces, the trash
// icon and the back button.
#pragma once

#include "engine/instance.hpp"

namespace sortie {

// ui_draq_obj_plan: sets the books to 0 and opens the catalogue on "Main items".
class EditorPanel : public Instance {
public:
    void on_create() override;
    void on_room_end() override;
    void on_draw() override {}
    void on_draw_gui() override;
};

// ui_draq_obj_plan_up
class EditorTopBar : public Instance {
public:
    void on_draw() override {}
    void on_draw_gui() override;
};

// delet_obj_n: shown while a piece is dragged; its zone deletes on release.
class TrashZone : public Instance {
public:
    int visib = 0;
    static constexpr double kLeft = 362, kRight = 439, kTop = 95, kBottom = 165;
    static bool in_zone(double gx, double gy);

    void on_end_step() override;
    void on_draw() override {}
    void on_draw_gui() override;
    void fields(FieldVisitor& v) override { v("visib", visib); }
};

// ui_draq_obj_back: leaves for the main menu as soon as the finger is on it.
// In the online hub it is the hub's way back, the back key's too.
class EditorBackButton : public Instance {
public:
    static constexpr double kX = 5, kY = 16, kRadius = 60, kPictureSize = 64;
    int acted = 0;
    // The circle's centre and the picture's corner: (kX, kY) in the editor;
    // in the hub, where the profile header holds that corner, the button's
    // own place is the centre.
    double cx = kX, cy = kY, px = kX, py = kY;
    void on_create() override;
    void on_step() override;
    void on_key(Key key, char32_t ch) override;
    void on_draw() override {}
    void on_draw_gui() override;
    void fields(FieldVisitor& v) override { v("acted", acted); }

private:
    void leave();
};

}  // namespace sortie
