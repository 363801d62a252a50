// The main menu room4: Play, Shop, Leaderboard, Settings and About, and the
// about panel. The buttons take no tap while the settings panel is open,
// except for the tutorial advances of Shop and Leaderboard.
#pragma once

#include <string>

#include "engine/instance.hpp"
#include "shell/menu_requests.hpp"

namespace sortie {

// The menu's buttons stand in front of its scenery and behind its panels.
inline constexpr double kMenuDepth = -400;

// Shop, Leaderboard and Settings light up (frame 1) while a finger rests on
// them; no button animates by itself.
class MenuButton : public Instance {
public:
    void on_create() override;
    void on_step() override;

protected:
    virtual bool lights_up() const { return true; }
    // A finger lifted on the button.
    bool released_on(const TouchEvent& e) const { return e.type == TouchEvent::Type::Release; }
};

class PlayButton : public MenuButton {
public:
    static constexpr int kAccountTimer = 0;
    static constexpr int kAccountFrames = 5;
    static constexpr double kGrownScale = 1.2;

    // "UpdateData": its id is kept in `upt`, -4 while none is outstanding.
    UpdateDataRequest update;

    void on_create() override;
    void on_timer(int n) override;
    void on_gesture(const GestureEvent& e) override;
    void on_async(const AsyncEvent& e) override;
    void fields(FieldVisitor& v) override;

protected:
    bool lights_up() const override { return false; }
};

class ShopButton : public MenuButton {
public:
    // "GetData": its id is kept in `gt2_n`, -4 while none is outstanding.
    GetDataRequest get;
    std::string device;

    void on_create() override;
    void on_timer(int n) override;
    void on_touch(const TouchEvent& e) override;
    void on_async(const AsyncEvent& e) override;
    void fields(FieldVisitor& v) override;
};

class LeaderboardButton : public MenuButton {
public:
    void on_touch(const TouchEvent& e) override;
};

class SettingsButton : public MenuButton {
public:
    void on_touch(const TouchEvent& e) override;
};

class AboutButton : public MenuButton {
public:
    RemoteSwitch remote;

    void on_create() override;
    void on_timer(int n) override;
    void on_touch(const TouchEvent& e) override;
    void on_async(const AsyncEvent& e) override;
    void fields(FieldVisitor& v) override { remote.fields(v); }

protected:
    bool lights_up() const override { return false; }
};

// In front of the menu; a press closes it once it has stood 5 frames.
class AboutPanel : public Instance {
public:
    static constexpr double kX = 454, kY = 194, kDepth = -430;
    static constexpr int kArmTimer = 0, kArmFrames = 5;

    int armed = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_touch(const TouchEvent& e) override;
    void on_draw() override;
    void fields(FieldVisitor& v) override;
};

}  // namespace sortie
