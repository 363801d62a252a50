/*
 * Runs a game frame by frame and finds live instances again from a game serial and an id. start()
 * makes the game current and loads a room; step() then takes replies, begin step, timers, input,
 * step, motion, collisions, end step, drawing and sound in that fixed order. Handlers can destroy
 * or deactivate instances partway through, so the instance loops here walk a snapshot and test
 * each one again before calling it. A room change asked for by a handler waits in pending_room_ or
 * pending_restart_ until the frame is over.
 */
#include "engine/game.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sortie {

// The frame loop and the life of a game. The rest of Game lives beside this
// file, one part each: the instance store, the queries, rooms, input, the
// collision pass, drawing, audio and the state dump.

namespace {
Game* g_current = nullptr;
std::uint64_t g_last_serial = 0;
std::vector<Game*> g_live_games;  // for references, which name their game by serial
}  // namespace

Game& game() {
    if (!g_current) throw std::runtime_error("no game is running");
    return *g_current;
}
bool has_game() { return g_current != nullptr; }

// Goes by serial, not by pointer, so a reference that outlives its game finds no match here and
// gets null. Serials start at 1.
Instance* lookup_instance(std::uint64_t game_serial, std::int64_t id) {
    for (Game* g : g_live_games)
        if (g->serial() == game_serial) return g->lookup(id);
    return nullptr;
}

// ---------------------------------------------------------------------------
// Life of the game

Game::Game(Services services) : services_(std::move(services)) {
    serial_ = ++g_last_serial;
    g_live_games.push_back(this);
    if (!services_.random) services_.random = std::make_unique<Random>(1);
    Random* rnd = services_.random.get();
    // The particle world keeps this raw pointer, so services_.random must not be replaced while
    // particles_ still draws numbers from it.
    particles_ = std::make_unique<ParticleWorld>([rnd](double lo, double hi) { return rnd->real(lo, hi); });
    g_current = this;
}

// Members go after this body has run, so if this game was the current one, game() already throws
// while they are torn down.
Game::~Game() {
    if (g_current == this) g_current = nullptr;
    std::erase(g_live_games, this);
}

void Game::add_path(Path p) {
    // The name is copied first because p is moved from in the same statement that uses it as the
    // key.
    std::string n = p.name;
    paths_[n] = std::move(p);
}

const Path* Game::path(std::string_view name) const {
    auto it = paths_.find(std::string(name));
    return it == paths_.end() ? nullptr : &it->second;
}

bool Game::start(std::string_view room) {
    g_current = this;
    TypeRegistry::get().finalize();  // code that reads the list sees it whole
    types_.finalize();
    if (services_.renderer) services_.renderer->attach(assets_);
    if (services_.audio) services_.audio->attach(assets_);
    const RoomDef* def = rooms_.find(room);
    if (!def) return false;
    running_ = true;
    // Makes load_room() run the game-start handlers for this first room.
    started_ = false;
    load_room(*def);
    return true;
}

// Brings in the persistent instances that room first places, then starts in room. They are made
// before start(), so load_room() finds them standing, does not place their types again, and
// includes them in game start and room start. If either room is unknown or both are the same, this
// is a plain start.
bool Game::start(std::string_view room, std::string_view first) {
    const RoomDef* from = rooms_.find(first);
    if (!from || first == room || !rooms_.find(room)) return start(room);
    g_current = this;
    TypeRegistry::get().finalize();
    types_.finalize();
    for (auto& p : from->instances) {
        const int t = types_.find(p.type);
        if (t < 0 || !types_.type(t)->persistent) continue;
        Instance* i = instantiate(p.x, p.y, t, false);
        i->on_create();
        if (i->exists() && !p.fields.empty()) apply_fields(*i, p.fields);
    }
    return start(room);
}

void Game::end_game() {
    if (!running_) return;
    // Two passes, so every game-end handler runs before the first clean-up. Inactive instances
    // miss the game-end call but still get their clean-up.
    for (Instance* i : live_snapshot())
        if (i->exists() && i->active()) i->on_game_end();
    for (Instance* i : live_snapshot())
        if (i->exists()) i->on_cleanup();
    running_ = false;
}

bool Game::step() {
    if (!running_) return false;
    g_current = this;
    ++frame_;

    // Asynchronous replies arrive between frames, in arrival order.
    if (services_.http) {
        std::vector<HttpReply> replies;
        services_.http->poll(replies);
        for (auto& r : replies) {
            AsyncEvent e;
            e.kind = AsyncEvent::Kind::Http;
            e.data["id"] = r.id;
            e.data["status"] = r.status;
            e.data["http_status"] = r.http_status;
            e.data["result"] = r.body;
            e.data["url"] = r.url;
            async_queue_.push_back(std::move(e));
        }
    }
    if (services_.ads) services_.ads->step(*this);
    if (services_.dialogs) services_.dialogs->step(*this);
    // An event queued by one of these handlers is delivered in this same frame, since the loop
    // runs until the queue is empty. Each event is moved out first, so handlers may add to the
    // queue freely.
    while (!async_queue_.empty()) {
        AsyncEvent e = std::move(async_queue_.front());
        async_queue_.pop_front();
        for (Instance* i : live_snapshot())
            if (i->exists() && i->active()) i->on_async(e);
    }

    // Each phase takes the instances standing when it starts, so one created
    // earlier in the frame joins every phase after the one that made it.
    for (Instance* i : live_snapshot())
        if (i->exists() && i->active()) i->on_begin_step();

    for (Instance* i : live_snapshot()) {
        if (!i->exists() || !i->active() || !i->timers_on_) continue;
        bool running = false;  // most instances run no timer: one look at all of them
        for (int t : i->timers_) running |= t > 0;
        if (!running) {
            // Later frames skip the instance on this flag alone, so whatever starts a timer must
            // also set timers_on_.
            i->timers_on_ = false;
            continue;
        }
        for (int n = 0; n < kTimers; ++n) {
            // A timer set to 3 before this phase fires on the third pass. It is put to -1 before
            // the handler runs, so the handler can start it again. A higher-numbered timer started
            // there is already counted down once in this same pass.
            if (i->timers_[n] > 0 && --i->timers_[n] == 0) {
                i->timers_[n] = -1;
                i->on_timer(n);
                if (!i->exists()) break;
            }
        }
    }

    process_input();

    for (Instance* i : live_snapshot())
        if (i->exists() && i->active()) i->on_step();

    for (Instance* i : live_snapshot())
        if (i->exists() && i->active()) {
            motion(*i);
            animate(*i);
        }

    // Comes after the whole motion loop, so every instance is tested where it ends up this frame,
    // not some before and some after their move.
    run_collisions();

    for (Instance* i : live_snapshot())
        if (i->exists() && i->active()) i->on_end_step();

    particles_->step();
    for (auto& l : room_.layers) {
        l.x += l.hspeed;
        l.y += l.vspeed;
    }

    run_draw();
    if (services_.renderer) services_.renderer->present(frame_out_);
    // Sound moves on by one frame's nominal length, not by measured time.
    if (services_.audio) services_.audio->advance(1.0 / kRoomSpeed);

    if (on_frame_end) on_frame_end(*this);

    purge();
    // Done last, so the frame just shown was still played and drawn wholly in the old room.
    if (pending_restart_ || pending_room_) switch_room();
    return running_;
}

void Game::motion(Instance& i) {
    i.xprevious = i.x;
    i.yprevious = i.y;
    // The components a step set are what the instance moves by; its speed
    // and direction follow them from here on.
    i.settle_polar();
    // Added before the move, so gravity already counts in this frame's step. On a path it changes
    // the speed but not the place, which comes from the path alone.
    if (i.gravity != 0) i.motion_add(i.gravity_direction, i.gravity);
    if (i.path_) {
        double len = i.path_->length();
        // An instance on a path of zero length stays where it is: the plain movement below is only
        // for instances with no path.
        if (len > 0) {
            constexpr double kEnd = 1e-9;  // summed steps land a hair short of the end
            // The position is a fraction of the whole path: speed 5 on a path 200 long adds 0.025
            // a frame.
            i.path_position += i.path_dir_ * i.path_speed / len;
            bool at_end = i.path_dir_ > 0 && i.path_position >= 1 - kEnd;
            bool at_start = i.path_dir_ < 0 && i.path_position <= kEnd;
            bool stopped = false;
            if (at_end) {
                switch (i.path_end_action_) {
                    case PathEnd::Stop: i.path_position = 1; stopped = true; break;
                    // Keeps the overshoot, so 1.02 goes on from 0.02. The clamp is for a position
                    // a hair under 1, which would otherwise turn negative.
                    case PathEnd::Restart: i.path_position = std::max(0.0, i.path_position - 1); break;
                    case PathEnd::Continue: {
                        Point a = i.path_->at(0), b = i.path_->at(1);
                        // Shifts the path by the distance from its start to its end, so the next
                        // round begins where this one finished instead of jumping back.
                        i.path_xoff_ += b.x - a.x;
                        i.path_yoff_ += b.y - a.y;
                        i.path_position = std::max(0.0, i.path_position - 1);
                        break;
                    }
                    case PathEnd::Reverse: i.path_position = 1; i.path_dir_ = -1; break;
                }
            } else if (at_start) {
                i.path_position = 0;
                i.path_dir_ = 1;
            }
            Point p = i.path_->at(i.path_position);
            i.x = p.x + i.path_xoff_;
            i.y = p.y + i.path_yoff_;
            if (stopped) {
                // Cleared before the handler runs, so a new path the handler sets is not wiped
                // out.
                i.path_ = nullptr;
                i.on_path_end();
            }
        }
    } else {
        i.x += i.hspeed_;
        i.y += i.vspeed_;
    }
    if (i.friction != 0 && i.speed_ != 0) {
        // Stops at zero rather than passing it: speed 0.3 with friction 0.5 becomes 0, not -0.2.
        double s = i.speed_ > 0 ? std::max(0.0, i.speed_ - i.friction) : std::min(0.0, i.speed_ + i.friction);
        i.set_speed(s);
    }
}

void Game::animate(Instance& i) {
    int n = i.image_number();
    if (n <= 0 || i.image_speed == 0) return;
    i.image_index += i.image_speed;
    if (i.image_index >= n) {
        // Takes off whole rounds and keeps the fraction: with 4 images, 9.5 becomes 1.5. The end
        // handler runs once even when several rounds went by in one step.
        i.image_index -= n * std::floor(i.image_index / n);
        i.on_animation_end();
    } else if (i.image_index < 0) {
        // The same for backward play: with 4 images, -0.25 becomes 3.75.
        i.image_index += n * std::ceil(-i.image_index / n);
        i.on_animation_end();
    }
}


}  // namespace sortie
