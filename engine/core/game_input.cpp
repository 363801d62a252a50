#include "engine/core/shape.hpp"
#include "engine/game.hpp"
#include "engine/geometry.hpp"

namespace sortie {

// The input phase: raw input from the platform and from tests goes to the
// overlays first, then through the touch tracker, and the events it makes go
// to the instances at once, one raw input after another.

void Game::deliver_touch(const TouchEvent& e, bool on_instance) {
    for (Instance* i : live_snapshot()) {
        if (!i->exists() || !i->active()) continue;
        if (on_instance) {
            const Shape& s = instance_shape(*i, i->x, i->y, assets_);
            if (!s.valid || !s.box.contains(e.rx, e.ry)) continue;
            if (!s.rect && !geom::point_in_polygon(s.poly, e.rx, e.ry)) continue;
        }
        i->on_touch(e);
    }
}

void Game::deliver_gesture(const GestureEvent& e) {
    for (Instance* i : live_snapshot())
        if (i->exists() && i->active()) i->on_gesture(e);
}

void Game::deliver(const TouchTracker::Out& o, Point room) {
    if (o.what == TouchTracker::Out::What::Touch) {
        TouchEvent e = o.touch;
        e.rx = room.x, e.ry = room.y;
        deliver_touch(e, o.on_instance);
    } else {
        GestureEvent e = o.gesture;
        e.rx = room.x, e.ry = room.y;
        deliver_gesture(e);
    }
}

void Game::process_input() {
    touch_.begin_frame();
    std::vector<RawInput> raw;
    if (services_.input) services_.input->poll(frame_, raw);
    raw.insert(raw.end(), pending_input_.begin(), pending_input_.end());
    pending_input_.clear();

    auto& events = touch_events_;
    for (const RawInput& r : raw) {
        if (r.type == RawInput::Type::Quit) {
            end_game();
            return;
        }
        if (r.type == RawInput::Type::KeyDown && r.key == Key::Fullscreen) {
            // The window's business, never the game's.
            if (services_.renderer) services_.renderer->set_fullscreen(!services_.renderer->fullscreen());
            continue;
        }
        bool taken = (services_.dialogs && services_.dialogs->showing() && services_.dialogs->input(*this, r)) ||
                     (services_.ads && services_.ads->showing() && services_.ads->input(*this, r));
        if (taken) {
            if (r.type == RawInput::Type::Up) touch_.let_go(r.finger);
            continue;
        }
        switch (r.type) {
            case RawInput::Type::Down:
            case RawInput::Type::Move:
            case RawInput::Type::Up: {
                // Where the finger is in the room as the raw input comes: a
                // handler that moves the view moves none of its events.
                const Point rp = gui_to_room(r.gx, r.gy);
                events.clear();
                touch_.feed(r, frame_, events);
                for (std::size_t n = 0; n < events.size(); ++n) deliver(events[n], rp);
                break;
            }
            case RawInput::Type::KeyDown:
                for (Instance* i : live_snapshot())
                    if (i->exists() && i->active()) i->on_key(r.key, r.ch);
                break;
            default: break;
        }
        if (!running_) return;
    }
    events.clear();
    touch_.end_frame(events);
    for (std::size_t n = 0; n < events.size(); ++n) {
        const GestureEvent& g = events[n].gesture;
        deliver(events[n], gui_to_room(g.gx, g.gy));
    }
}

}  // namespace sortie
