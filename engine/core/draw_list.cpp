#include <algorithm>
#include <cmath>

#include "engine/core/nearly_sorted.hpp"
#include "engine/game.hpp"

namespace sortie {

// The draw phase: the depth-sorted list of instances, effects and layers that
// the draw and draw-GUI events run over, and the drawing calls they make.

void Game::run_draw() {
    // Emptied, not made anew: the lists keep their room from frame to frame.
    frame_out_.world.clear();
    frame_out_.gui.clear();
    frame_out_.views.clear();
    frame_out_.background = room_.background;
    frame_out_.draw_background = room_.draw_background;
    frame_out_.room = room_.name;
    for (int v = 0; v < kViews; ++v) {
        const View& src = views_[v];
        if (!src.visible) continue;
        if (!views_enabled_ && v != 0) continue;
        ViewFrame vf;
        vf.index = v;
        if (views_enabled_) {
            vf.x = src.x, vf.y = src.y, vf.w = src.w, vf.h = src.h;
            vf.port_x = src.port_x, vf.port_y = src.port_y, vf.port_w = src.port_w, vf.port_h = src.port_h;
            vf.angle = src.angle;
        }
        frame_out_.views.push_back(vf);
    }

    using Item = DrawItem;
    // Every instance drawn now, in storage order (the draw list starts from
    // it, and the draw-GUI list is made again the same way).
    auto list_instances = [this](std::vector<Item>& out) {
        out.clear();
        for (auto& up : instances_)
            if (up->alive_ && up->active_ && up->visible) out.push_back({up->depth, up->id_, 0, up.get(), 0});
    };
    auto& items = draw_items_;
    list_instances(items);
    // The effects made behind the objects go just behind the deepest
    // instance drawn, so they stay in front of the room's background layers
    // (a sky at any depth) and behind everything that stands in the room.
    // With nothing drawn they go in front of every layer, still behind the
    // effects made above.
    double behind = ParticleWorld::kEffectsAboveDepth;
    for (std::size_t n = 0; n < items.size(); ++n)
        if (n == 0 || items[n].depth > behind) behind = items[n].depth;
    for (auto& [sys, d] : particles_->systems_by_depth()) {
        if (sys == ParticleWorld::kEffectsBelow) items.push_back({behind, -1, 1, nullptr, sys});
        else items.push_back({d, 0, 1, nullptr, sys});
    }
    for (int n = 0; n < static_cast<int>(room_.layers.size()); ++n)
        if (room_.layers[n].visible && !room_.layers[n].sprite.empty())
            items.push_back({room_.layers[n].depth, -1000000 + n, 2, nullptr, n});
    // Further back first; equals in the order they were listed (a sort that
    // needs no extra room, unlike a stable one).
    auto by_depth = [](const Item& a, const Item& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.order != b.order) return a.order < b.order;
        return a.seq < b.seq;
    };
    for (std::size_t n = 0; n < items.size(); ++n) items[n].seq = static_cast<int>(n);
    sort_nearly_sorted(items, by_depth);

    in_draw_ = true;
    set_draw_target(&frame_out_.world);
    // Layers may be removed by a draw handler: copy what is drawn now.
    auto& layers = draw_layers_;
    layers = room_.layers;
    for (const Item& it : items) {
        if (it.kind == 0) {
            if (!it.inst->alive_ || !it.inst->active_ || !it.inst->visible) continue;
            font = 0, colour = colors::white, alpha = 1, halign = HAlign::Left, valign = VAlign::Top;
            it.inst->on_draw();
            set_blend(Blend::Normal);
        } else if (it.kind == 1) {
            particles_->draw(it.index, frame_out_.world);
        } else {
            const RoomLayer& l = layers[it.index];
            int spr = assets_.sprite_index(l.sprite);
            if (spr < 0) continue;
            if (l.stretch) {
                const SpriteInfo* si = assets_.sprite(spr);
                SpriteCmd c;
                c.sprite = spr;
                c.x = si->xorigin * room_.width / si->width;
                c.y = si->yorigin * room_.height / si->height;
                c.xscale = room_.width / si->width;
                c.yscale = room_.height / si->height;
                c.color = l.colour;
                c.alpha = l.alpha;
                frame_out_.world.push_back(c);
            } else {
                TiledCmd c;
                c.sprite = spr;
                c.x = l.x, c.y = l.y, c.xscale = l.xscale, c.yscale = l.yscale;
                c.htile = l.htile, c.vtile = l.vtile, c.color = l.colour, c.alpha = l.alpha;
                frame_out_.world.push_back(c);
            }
        }
    }
    // Listed again, in the same depth order: an instance made by a draw
    // handler takes this frame's draw GUI.
    auto& gui = gui_items_;
    list_instances(gui);
    for (std::size_t n = 0; n < gui.size(); ++n) gui[n].seq = static_cast<int>(n);
    sort_nearly_sorted(gui, by_depth);
    set_draw_target(&frame_out_.gui);
    for (const Item& it : gui) {
        if (!it.inst->alive_ || !it.inst->active_ || !it.inst->visible) continue;
        font = 0, colour = colors::white, alpha = 1, halign = HAlign::Left, valign = VAlign::Top;
        it.inst->on_draw_gui();
        set_blend(Blend::Normal);
    }
    if (services_.ads && services_.ads->showing()) services_.ads->draw(*this, frame_out_.gui);
    if (services_.dialogs && services_.dialogs->showing()) services_.dialogs->draw(*this, frame_out_.gui);
    set_draw_target(&scratch_);
    scratch_.clear();
    in_draw_ = false;
}

void Game::draw_sprite(int sprite, double frame, double x, double y) {
    draw_sprite_ext(sprite, frame, x, y, 1, 1, 0, colors::white, alpha);
}

void Game::draw_sprite_ext(int sprite, double frame, double x, double y, double xs, double ys, double angle, Color c,
                           double a) {
    if (!draw_target_ || sprite < 0) return;
    const SpriteInfo* si = assets_.sprite(sprite);
    int n = si ? std::max(1, si->frames) : 1;
    int f = static_cast<int>(std::floor(frame));
    f = ((f % n) + n) % n;
    draw_target_->emplace_back(std::in_place_type<SpriteCmd>, SpriteCmd{sprite, f, x, y, xs, ys, angle, c, a});
}

void Game::draw_instance(Instance& i) {
    if (!i.alive_) return;
    i.on_draw();
}

void Game::draw_text(double x, double y, std::string text) { draw_text_ext(x, y, std::move(text), 1, 1, 0); }

void Game::draw_text_ext(double x, double y, std::string text, double xs, double ys, double angle) {
    if (!draw_target_) return;
    TextCmd t;
    t.font = font;
    t.text = std::move(text);
    t.x = x, t.y = y, t.halign = halign, t.valign = valign, t.color = colour, t.alpha = alpha;
    t.xscale = xs, t.yscale = ys, t.angle = angle;
    draw(std::move(t));
}

void Game::draw_rect(double x1, double y1, double x2, double y2, bool outline) {
    draw_rect_colour(x1, y1, x2, y2, colour, colour, colour, colour, outline);
}

void Game::draw_rect_colour(double x1, double y1, double x2, double y2, Color c1, Color c2, Color c3, Color c4,
                            bool outline) {
    if (!draw_target_) return;
    RectCmd r;
    r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
    r.c[0] = c1, r.c[1] = c2, r.c[2] = c3, r.c[3] = c4;
    r.alpha = alpha;
    r.outline = outline;
    draw(r);
}

void Game::draw_line(double x1, double y1, double x2, double y2, double width) {
    draw_line_colour(x1, y1, x2, y2, width, colour, colour);
}

void Game::draw_line_colour(double x1, double y1, double x2, double y2, double width, Color c1, Color c2) {
    if (!draw_target_) return;
    draw(LineCmd{x1, y1, x2, y2, width, c1, c2, alpha});
}

void Game::draw_circle(double x, double y, double r, bool outline) {
    if (!draw_target_) return;
    draw(CircleCmd{x, y, r, colour, colour, alpha, outline});
}

void Game::draw_light(double x, double y, double radius, Color c, double a) {
    if (!draw_target_) return;
    draw(LightCmd{x, y, radius, c, a});
}

void Game::draw_flash(Color c, double a) {
    if (!draw_target_) return;
    draw(FlashCmd{c, a});
}

void Game::set_blend(Blend b) {
    // The blending a list already has is not said again: a handler that
    // leaves it as it was adds nothing for the renderer to play.
    if (draw_target_ && b != blend_now_) draw(BlendCmd{b});
}

double Game::text_width(std::string_view text) const {
    return services_.renderer ? services_.renderer->text_width(font, std::string(text)) : 0;
}

double Game::text_height(std::string_view text) const {
    return services_.renderer ? services_.renderer->text_height(font, std::string(text)) : 0;
}

}  // namespace sortie
