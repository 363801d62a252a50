// The rename: the settings panel's rename button (500 coins) and the name
// keyboard room `room_kebord` with its 32 character keys, the backspace key
// that shows the typed name, the two set switches and the confirm key that
// asks the server for the name ("UpdateName").
#pragma once

#include <array>
#include <string_view>

#include "engine/instance.hpp"
#include "online/kinds.hpp"
#include "shell/server_request.hpp"

namespace sortie {

inline constexpr std::size_t kMaxTypedName = 15;
inline constexpr double kRenamePrice = 500, kRenameCounter = 25;

struct CharKeyRow {
    std::string_view type;
    char lower, upper;
};
// No key for w nor 6: the keyboard has always been without them.
// clang-format off
inline constexpr std::array<CharKeyRow, 32> kCharKeys = {{
    {kinds::kKeyA, 'a', 'A'}, {kinds::kKeyB, 'b', 'B'}, {kinds::kKeyC, 'c', 'C'}, {kinds::kKeyD, 'd', 'D'},
    {kinds::kKeyE, 'e', 'E'}, {kinds::kKeyF, 'f', 'F'}, {kinds::kKeyG, 'g', 'G'}, {kinds::kKeyH, 'h', 'H'},
    {kinds::kKeyI, 'i', 'I'}, {kinds::kKeyJ, 'j', 'J'}, {kinds::kKeyK, 'k', 'K'}, {kinds::kKeyL, 'l', 'L'},
    {kinds::kKeyM, 'm', 'M'}, {kinds::kKeyN, 'n', 'N'}, {kinds::kKeyO, 'o', 'O'}, {kinds::kKeyP, 'p', 'P'},
    {kinds::kKeyQ, 'q', 'Q'}, {kinds::kKeyR, 'r', 'R'}, {kinds::kKeyS, 's', 'S'}, {kinds::kKeyT, 't', 'T'},
    {kinds::kKeyU, 'u', 'U'}, {kinds::kKeyV, 'v', 'V'}, {kinds::kKeyX, 'x', 'X'}, {kinds::kKeyY, 'y', 'Y'},
    {kinds::kKeyZ, 'z', 'Z'}, {kinds::kKey1, '1', '3'}, {kinds::kKey2, '2', '5'}, {kinds::kKey3, '3', '7'},
    {kinds::kKey4, '4', '8'}, {kinds::kKey9, '9', '0'}, {kinds::kKeyDash, '-', '_'}, {kinds::kKeyAngle, '<', '>'},
}};
// clang-format on

// Plays the key click at `pitch`, at the sound volume.
void play_key_click(Game& g, double pitch);
// A pitch drawn from 0.5 to 1.
double key_pitch(Game& g);

class CharKey : public Instance {
public:
    std::string txt_s, txt_b, txt;
    double pitch = 1;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_gesture(const GestureEvent& e) override;
    void fields(FieldVisitor& v) override;
};

class BackspaceKey : public Instance {
public:
    void on_create() override;
    void on_draw() override;
    void on_gesture(const GestureEvent& e) override;
};

// key_bozorg_obj (upper set, row 1) and key_kochak_obj (lower set, row 0).
struct SetKeyRow {
    double set;
};
inline constexpr std::array<SetKeyRow, 2> kSetKeys = {{{1}, {0}}};

class SetKey : public Instance {
public:
    void on_gesture(const GestureEvent& e) override;
};

class ConfirmNameKey : public Instance {
public:
    static constexpr int kLockTimer = 0, kLockFrames = 20;
    int request = kNoRequest;
    bool locked = false;
    bool waiting = false;  // the loading overlay is up for this request

    void on_gesture(const GestureEvent& e) override;
    void on_timer(int n) override;
    void on_async(const AsyncEvent& e) override;
    void fields(FieldVisitor& v) override;
};

// The settings panel's rename and avatar buttons share the pulse, the
// following and the 5-frame purchase wait.
class PanelBuyButton : public Instance {
public:
    static constexpr int kPulseTimer = 0, kBuyTimer = 1, kPulseDelay = 5, kBuyDelay = 5;
    static constexpr double kPulseStep = 0.01;
    int pulsing = 0;
    double pulse_dir = -1;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_touch(const TouchEvent& e) override;
    void fields(FieldVisitor& v) override;

protected:
    virtual double dx() const = 0;
    virtual double dy() const = 0;
    virtual void buy() = 0;
};

class RenameButton : public PanelBuyButton {
protected:
    double dx() const override { return 0; }
    double dy() const override { return 180; }
    void buy() override;
};

}  // namespace sortie
