// eject_anim1_obj: the pilot ejecting under a parachute. While it exists the
// jet's end opens no panel; the pilot's own landing opens one instead.
#pragma once

#include <string_view>

#include "engine/instance.hpp"
#include "shell/result_panels.hpp"

namespace sortie {

class PilotEjection : public Instance {
public:
    double a = 0;  // the pilot's own loss draw, [0, 100)

    void on_create() override;
    void on_timer(int n) override;
    void fields(FieldVisitor& v) override { v("a", a); }
};

// The panel the pilot opens once down: the game-over panel three times in
// four, else the continue countdown (never in the war room).
ResultPanel ejection_panel_for(double a, std::string_view room);

}  // namespace sortie
