// The online hub's buttons for the own base: create (free), edit and
// practise (300 coins each, or a rewarded video through their twins).
#pragma once

#include <string_view>

#include "engine/instance.hpp"

namespace sortie {

inline constexpr double kBaseVisitFee = 300;

// creat_cite_obj
class CreateBaseButton : public Instance {
public:
    static constexpr int kGoTimer = 0;
    double pulse = -0.01;
    void on_create() override { image_alpha = 0.5; }
    void on_step() override;
    void on_touch(const TouchEvent& e) override;
    void on_timer(int n) override;
};

// edit_cite_obj and manovr_cite_obj: one class, a row per button.
struct HubBaseRow {
    std::string_view active_look, inactive_look, loader;
};
class HubBaseButton : public Instance {
public:
    int active = 0;
    double pulse = -0.01;
    void on_create() override;
    void on_step() override;
    void on_touch(const TouchEvent& e) override;
    void fields(FieldVisitor& v) override { v("active", active); }

private:
    void follow_base_flag();
};

// ads_cite_ob and ads_manovr_v: the video twins, code -1 and -2.
struct HubVideoRow {
    std::string_view main_button;
    int code;
};
class HubVideoButton : public Instance {
public:
    void on_begin_step() override;
    void on_touch(const TouchEvent& e) override;

private:
    bool main_active() const;
};

// Shows the loading overlay unless one is up.
void show_loading_overlay(Game& g);

}  // namespace sortie
