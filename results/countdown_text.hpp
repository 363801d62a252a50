// countdown_text.hpp: CountdownText, registered as time_draw_obj: a
// minutes-and-seconds countdown drawn as text at its own position. Nothing
// in the game makes it; the widget room shows it.
#pragma once

#include <string>

#include "engine/instance.hpp"

namespace sortie {

class CountdownText : public Instance {
public:
    static constexpr int kSecondTimer = 0;
    int minutes = 0, seconds = 60;

    std::string shown() const { return "M:" + std::to_string(minutes) + ":" + std::to_string(seconds); }
    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override;
    void fields(FieldVisitor& v) override;
};

}  // namespace sortie
