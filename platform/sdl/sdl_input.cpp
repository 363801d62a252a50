/*
 * Drains SDL's event queue on each poll and appends what the events mean to the caller's list in
 * the order they arrived, with touches made by keys added last. Events are translated one at a
 * time; the held mouse button, the four finger slots and the key state outlive the call, so a
 * press can be matched with moves and a release in later frames. The key touches must come after
 * the queue is empty, so they see the slots as this frame's events left them.
 */
#include "platform/sdl/sdl_input.hpp"

namespace sortie::sdl {

SdlInput::SdlInput(std::shared_ptr<Session> session) : session_(std::move(session)) {
    // SDL starts collecting text on desktops by default; the game asks for it
    // only while a text dialog is open.
    SDL_StopTextInput();
}

void SdlInput::text_input(bool on) {
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
    // Typed letters are words, not fingers.
    keys_.set_enabled(!on);
}

void SdlInput::poll(std::int64_t, std::vector<RawInput>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) translate(e, out);
    key_fingers(out);
}

void SdlInput::key_fingers(std::vector<RawInput>& out) {
    bool busy[4];
    for (int i = 0; i < 4; ++i) busy[i] = finger_used_[i];
    keys_.frame(out, busy);
}

void SdlInput::translate(const SDL_Event& e, std::vector<RawInput>& out) {
    // An event yields at most one record, so both helpers below can fill and push this same one.
    RawInput in;
    auto point = [&](RawInput::Type type, int finger, Point p) {
        in.type = type;
        in.finger = finger;
        in.gx = p.x;
        in.gy = p.y;
        out.push_back(in);
    };
    auto key = [&](Key k, char32_t ch = 0) {
        in.type = RawInput::Type::KeyDown;
        in.key = k;
        in.ch = ch;
        out.push_back(in);
    };
    switch (e.type) {
    case SDL_QUIT:
        in.type = RawInput::Type::Quit;
        out.push_back(in);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // SDL can also report a touch as a mouse event under this id; without the test one touch
        // would arrive twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouse_held_ = true;
        point(RawInput::Type::Down, 0, to_gui(e.button.x, e.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouse_held_) break;
        point(RawInput::Type::Move, 0, to_gui(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouse_held_) break;
        mouse_held_ = false;
        point(RawInput::Type::Up, 0, to_gui(e.button.x, e.button.y));
        break;
    case SDL_FINGERDOWN: {
        // Each new finger takes the lowest free touch point; a fifth is ignored.
        for (int i = 0; i < 4; ++i) {
            // A slot is free only if neither a touch nor a key holds it: with a touch on 0 and a
            // key on 1, the next finger becomes 2.
            if (finger_used_[i] || keys_.holds(i)) continue;
            finger_used_[i] = true;
            fingers_[i] = e.tfinger.fingerId;
            point(RawInput::Type::Down, i, session_->letterbox.fraction_to_gui(e.tfinger.x, e.tfinger.y));
            break;
        }
        break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        for (int i = 0; i < 4; ++i) {
            // SDL's finger ids are arbitrary, so the slot is found by id; a finger that got no
            // slot matches nothing and is dropped.
            if (!finger_used_[i] || fingers_[i] != e.tfinger.fingerId) continue;
            const bool up = e.type == SDL_FINGERUP;
            if (up) finger_used_[i] = false;
            point(up ? RawInput::Type::Up : RawInput::Type::Move, i, session_->letterbox.fraction_to_gui(e.tfinger.x, e.tfinger.y));
            break;
        }
        break;
    case SDL_KEYUP:
        // Modifiers are not tested here, so a key pressed alone and let go with Ctrl down is still
        // released.
        keys_.key_up(e.key.keysym.sym);
        break;
    case SDL_KEYDOWN: {
        // The repeat test in the chain below divides it: keys above it fire again while held,
        // those after it once a press. The last branch takes only keycodes without the scancode
        // bit, so A gives Other with 97 and F5 gives nothing.
        const SDL_Keycode sym = e.key.keysym.sym;
        const bool repeat = e.key.repeat != 0;
        // Mapped keys also reach the game as keys, as they always have.
        if (!(e.key.keysym.mod & (KMOD_ALT | KMOD_CTRL | KMOD_GUI))) keys_.key_down(sym, repeat);
        // Held keys repeat only where that is what a player means.
        if (sym == SDLK_BACKSPACE) key(Key::Backspace);
        else if (sym == SDLK_LEFT) key(Key::Left);
        else if (sym == SDLK_RIGHT) key(Key::Right);
        else if (sym == SDLK_UP) key(Key::Up);
        else if (sym == SDLK_DOWN) key(Key::Down);
        else if (repeat) break;
        else if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) key(Key::Back);
        else if (sym == SDLK_F11) key(Key::Fullscreen);
        else if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) key((e.key.keysym.mod & KMOD_ALT) ? Key::Fullscreen : Key::Enter);
        else if (sym == SDLK_SPACE) key(Key::Space);
        else if (!(sym & SDLK_SCANCODE_MASK)) key(Key::Other, static_cast<char32_t>(sym));
        break;
    }
    case SDL_TEXTINPUT:
        in.type = RawInput::Type::Text;
        in.text = e.text.text;
        out.push_back(in);
        break;
    default:
        break;
    }
}

}  // namespace sortie::sdl
