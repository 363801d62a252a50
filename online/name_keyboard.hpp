// The rename: the settings panel's rename button (500 coins) and the name
// keyboard room `room_kebord` with its 32 character keys, the backspace key
// that shows the typed name, the two set switches and the confirm key that
// asks the server for the name ("UpdateName").
#pragma once

#include <array>
#include <string_view>

#include "engine/instance.hpp"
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
    {"key_a_obj", 'a', 'A'}, {"key_b_obj", 'b', 'B'}, {"key_c_obj", 'c', 'C'}, {"key_d_obj", 'd', 'D'},
    {"key_e_obj", 'e', 'E'}, {"key_f_obj", 'f', 'F'}, {"key_g_obj", 'g', 'G'}, {"key_h_obj", 'h', 'H'},
    {"key_i_obj", 'i', 'I'}, {"key_j_obj", 'j', 'J'}, {"key_k_obj", 'k', 'K'}, {"key_l_obj", 'l', 'L'},
    {"key_m_obj", 'm', 'M'}, {"key_n_obj", 'n', 'N'}, {"key_o_obj", 'o', 'O'}, {"key_p_obj", 'p', 'P'},
    {"key_q_obj", 'q', 'Q'}, {"key_r_obj", 'r', 'R'}, {"key_s_obj", 's', 'S'}, {"key_t_obj", 't', 'T'},
    {"key_u_obj", 'u', 'U'}, {"key_v_obj", 'v', 'V'}, {"key_x_obj", 'x', 'X'}, {"key_y_obj", 'y', 'Y'},
    {"key_z_obj", 'z', 'Z'}, {"key_1_obj", '1', '3'}, {"key_2_obj", '2', '5'}, {"key_3_obj", '3', '7'},
    {"key_4_obj", '4', '8'}, {"key_9_obj", '9', '0'}, {"key___obj", '-', '_'}, {"key____obj", '<', '>'},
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
