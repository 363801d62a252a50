// The running game: instances in the current room, the frame loop, views,
// input, drawing, audio and the asynchronous services. One Game exists at a
// time (game code reaches it through the instance or through sortie::game()).
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets.hpp"
#include "engine/backend.hpp"
#include "engine/core/block_recycler.hpp"
#include "engine/core/box_sweep.hpp"
#include "engine/core/touch_tracker.hpp"
#include "engine/draw.hpp"
#include "engine/instance.hpp"
#include "engine/object_type.hpp"
#include "engine/room.hpp"
#include "engine/services.hpp"
#include "engine/value.hpp"

namespace sortie {

inline constexpr int kRoomSpeed = 30;
inline constexpr int kViews = 8;

struct View {
    bool visible = false;
    double x = 0, y = 0, w = kGuiWidth, h = kGuiHeight;
    double port_x = 0, port_y = 0, port_w = kGuiWidth, port_h = kGuiHeight;
    double angle = 0;
};

// Globals that the state dump shows, registered by the subsystem that owns
// them. The game code uses the variables directly.
class GlobalRegistry {
public:
    using Getter = std::function<Value()>;
    using Setter = std::function<void(const Value&)>;
    void add(std::string name, Value* v);
    void add(std::string name, double* v);
    void add(std::string name, int* v);
    void add(std::string name, std::string* v);
    const std::vector<std::pair<std::string, Getter>>& entries() const { return entries_; }
    bool set(std::string_view name, const Value& v);
    std::optional<Value> get(std::string_view name) const;

private:
    std::vector<std::pair<std::string, Getter>> entries_;
    std::unordered_map<std::string, Setter> setters_;
};
GlobalRegistry& globals();

// Instances listed for one loop. The lists come from a pool and go back
// when they go, so the many lists a frame makes allocate nothing once the
// game has warmed up.
class InstanceList {
public:
    InstanceList();
    InstanceList(InstanceList&& o) noexcept : v_(std::move(o.v_)), owned_(o.owned_) { o.owned_ = false; }
    InstanceList(const InstanceList&) = delete;
    InstanceList& operator=(const InstanceList&) = delete;
    InstanceList& operator=(InstanceList&&) = delete;
    ~InstanceList();
    std::vector<Instance*>& items() { return v_; }
    auto begin() const { return v_.begin(); }
    auto end() const { return v_.end(); }
    std::size_t size() const { return v_.size(); }
    bool empty() const { return v_.empty(); }
    Instance* operator[](std::size_t i) const { return v_[i]; }
    Instance* at(std::size_t i) const { return v_.at(i); }
    Instance* front() const { return v_.front(); }
    Instance* back() const { return v_.back(); }

private:
    std::vector<Instance*> v_;
    bool owned_ = true;
};

class Game {
public:
    explicit Game(Services services);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // ---- set-up ----------------------------------------------------------
    AssetRegistry& assets() { return assets_; }
    RoomLibrary& rooms() { return rooms_; }
    Services& services() { return services_; }
    Renderer& renderer() { return *services_.renderer; }
    Audio& audio() { return *services_.audio; }
    FileStore& store() { return *services_.store; }
    HttpClient& http() { return *services_.http; }
    Network& network() { return *services_.network; }
    Clock& clock() { return *services_.clock; }
    Random& random() { return *services_.random; }
    ParticleWorld& particles() { return *particles_; }
    // This game's types: the registered list, and what a test adds here alone.
    TypeRegistry& types() { return types_; }
    const TypeRegistry& types() const { return types_; }
    Ads& ads() { return *services_.ads; }
    Dialogs& dialogs() { return *services_.dialogs; }
    void add_path(Path p);
    const Path* path(std::string_view name) const;

    // Starts in a room (game start, then room start); call before step().
    bool start(std::string_view room);
    // Starts in `room` as if the run had come from `first`: the persistent
    // objects that `first` places (an ads controller that lives for the
    // whole run) are made before `room`'s own. A run started in the middle
    // of the game has what the first room hands on.
    bool start(std::string_view room, std::string_view first);
    // Runs one frame. Returns false once the game has ended.
    bool step();
    void end_game();  // game end events, then stop
    bool running() const { return running_; }
    // Works every collision shape out afresh at each ask and tests every
    // pair in the collision pass, as the plainest engine would: a yardstick
    // for the kept shapes and the sweep, which must give the same game.
    void set_plain_collisions(bool on) { plain_collisions_ = on; }
    bool plain_collisions() const { return plain_collisions_; }
    std::int64_t frame() const { return frame_; }

    // ---- rooms -----------------------------------------------------------
    const std::string& room_name() const { return room_.name; }
    int room_number() const { return rooms_.number(room_.name); }
    double room_width() const { return room_.width; }
    double room_height() const { return room_.height; }
    const RoomDef& room() const { return room_; }
    // Changes happen at the end of the frame.
    bool goto_room(std::string_view name);
    bool goto_room(int number);
    void room_restart();
    bool room_exists(std::string_view name) const { return rooms_.find(name) != nullptr; }
    void set_background(Color c) { room_.background = c; }
    // Loads the pictures of a group now (a room's, or "" for all): true when
    // every one of them loaded.
    bool preload(const std::string& group) { return services_.renderer ? services_.renderer->preload(group) : false; }

    // Named layers: depth, an optional background picture.
    RoomLayer* layer(std::string_view name);
    RoomLayer& create_layer(std::string_view name, double depth);
    bool remove_layer(std::string_view name);

    // ---- instances --------------------------------------------------------
    Instance* create(double x, double y, Kind kind);
    Instance* create_on_layer(double x, double y, std::string_view layer, Kind kind);
    // At a drawing depth given before the creation handler runs, so a type
    // that sets its own depth there keeps it.
    Instance* create_at_depth(double x, double y, double depth, Kind kind);
    template <class T>
    T* create_as(double x, double y, Kind kind) { return dynamic_cast<T*>(create(x, y, kind)); }
    void destroy(Instance& inst, bool run_handler = true);
    void destroy_all(Kind kind, bool run_handler = true);
    Instance* find_id(std::int64_t id) const;
    // The instance of that id while it exists, deactivated or not (what a
    // Ref answers; queries use find_id).
    Instance* lookup(std::int64_t id) const;
    // Tells one game from another for references that outlive it.
    std::uint64_t serial() const { return serial_; }

    bool exists(Kind kind) const;
    int count(Kind kind) const;
    Instance* first(Kind kind) const;  // the oldest
    template <class T>
    T* first_as(Kind kind) const { return dynamic_cast<T*>(first(kind)); }
    Instance* nth(Kind kind, int n) const;
    // By the gap between bounding boxes (0 on overlap), as every distance to
    // a kind is measured; the oldest wins a tie. From a point, the gap to it;
    // from an instance, between the two boxes, never itself.
    Instance* nearest(double x, double y, Kind kind) const;
    Instance* nearest(const Instance& from, Kind kind) const;
    Instance* furthest(double x, double y, Kind kind) const;
    // Every live instance of a kind (and its descendants), oldest first; safe
    // to create or destroy while iterating the returned list.
    InstanceList all(Kind kind) const;
    template <class F>
    void with(Kind kind, F&& f) {
        for (Instance* i : all(kind))
            if (i->exists() && i->active()) f(*i);
    }

    // Every live instance of a kind whose shape may meet the box from
    // (left, top) to (right, bottom), oldest first: none that surely misses
    // it is left out, and some listed may miss it. Code that asks many
    // questions within one region (a column probed point by point) asks
    // them of these few instead of the whole kind.
    InstanceList all_near(Kind kind, double left, double top, double right, double bottom) const;

    // Geometry queries (boxes, or precise outlines where a mask has one).
    Instance* collision_point(double x, double y, Kind kind, const Instance* notme = nullptr) const;
    // Whether a point lies on this one instance (its outline where it has one).
    bool point_on(const Instance& i, double x, double y) const;
    Instance* collision_rectangle(double x1, double y1, double x2, double y2, Kind kind,
                                  const Instance* notme = nullptr) const;
    Instance* collision_line(double x1, double y1, double x2, double y2, Kind kind,
                             const Instance* notme = nullptr) const;
    Instance* collision_circle(double x, double y, double r, Kind kind, const Instance* notme = nullptr) const;
    // The first solid instance (other than self) that self would meet at (x, y).
    Instance* solid_place(const Instance& self, double x, double y) const;
    Instance* instance_place(const Instance& self, double x, double y, Kind kind) const;
    std::vector<Instance*> instances_place(const Instance& self, double x, double y, Kind kind) const;
    bool overlaps(const Instance& a, const Instance& b) const;
    double box_distance(const Instance& a, const Instance& b) const;
    static constexpr double kFar = 1e9;  // distance to a kind with no instance

    // Deactivated instances run no event and are invisible to every query.
    void deactivate(Kind kind);
    void deactivate_all(const Instance* notme = nullptr);
    void activate(Kind kind);
    void activate_all();
    void deactivate_instance(Instance& i);
    void activate_instance(Instance& i);
    void deactivate_region(double left, double top, double w, double h, bool inside);
    void activate_region(double left, double top, double w, double h, bool inside);

    // ---- views and coordinates --------------------------------------------
    View& view(int i) { return views_.at(i); }
    bool views_enabled() const { return views_enabled_; }
    void enable_views(bool on) { views_enabled_ = on; }
    Point gui_to_room(double gx, double gy) const;
    Point room_to_gui(double rx, double ry) const;

    // ---- input ---------------------------------------------------------------
    const TouchPoint& touch(int finger) const { return touch_.point(finger); }
    bool touch_held(int f) const { return touch_.point(f).held; }
    double touch_gx(int f) const { return touch_.point(f).gx; }
    double touch_gy(int f) const { return touch_.point(f).gy; }
    Point touch_room(int f) const { return gui_to_room(touch_.point(f).gx, touch_.point(f).gy); }
    int first_released() const { return touch_.first_released(); }  // -1 if none this frame
    int last_touch() const { return touch_.last_touch(); }  // the last point reported
    InputSource& input() { return *services_.input; }
    // Feeds raw input to the next frame's input phase (tests, overlays).
    void inject(const RawInput& r) { pending_input_.push_back(r); }

    // ---- asynchronous events ----------------------------------------------
    void post_async(AsyncEvent e) { async_queue_.push_back(std::move(e)); }

    // ---- drawing (valid inside draw and draw-GUI events) -------------------
    DrawList& draw_target() { return *draw_target_; }
    void draw(DrawCmd cmd) {
        if (const auto* b = std::get_if<BlendCmd>(&cmd)) blend_now_ = b->mode;
        draw_target_->push_back(std::move(cmd));
    }
    void draw_sprite(int sprite, double frame, double x, double y);
    void draw_sprite_ext(int sprite, double frame, double x, double y, double xs, double ys, double angle,
                         Color c, double alpha);
    void draw_instance(Instance& i);  // runs i's draw handler here
    void draw_text(double x, double y, std::string text);
    void draw_text_ext(double x, double y, std::string text, double xs, double ys, double angle);
    void draw_rect(double x1, double y1, double x2, double y2, bool outline = false);
    void draw_rect_colour(double x1, double y1, double x2, double y2, Color c1, Color c2, Color c3, Color c4,
                          bool outline = false);
    void draw_line(double x1, double y1, double x2, double y2, double width = 1);
    void draw_line_colour(double x1, double y1, double x2, double y2, double width, Color c1, Color c2);
    void draw_circle(double x, double y, double r, bool outline = false);
    void draw_light(double x, double y, double radius, Color c, double alpha);
    void draw_flash(Color c, double alpha);
    void set_blend(Blend b);
    // Current drawing state, as draw_text/draw_rect/... use it.
    int font = 0;
    Color colour = colors::white;
    double alpha = 1;
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
    int font_index(std::string_view name) const { return assets_.font_index(name); }
    double text_width(std::string_view text) const;
    double text_height(std::string_view text) const;
    const Frame& last_frame() const { return frame_out_; }

    // ---- audio -------------------------------------------------------------
    SoundHandle play_sound(std::string_view name, bool loop = false, int priority = 1, double gain = 1);
    // Whether any copy of the sound plays; stopping ends every copy.
    bool sound_playing(std::string_view name) const;
    void stop_sound(std::string_view name);
    // A sound that belongs to the room now showing: the room's end stops it,
    // whoever started it and whether or not it loops, so the ambience of a
    // battlefield never carries over into the menu or the next room.
    SoundHandle play_room_sound(std::string_view name, bool loop = false, int priority = 1, double gain = 1);
    int sound_index(std::string_view name) const { return assets_.sound_index(name); }
    int sprite_index(std::string_view name) const { return assets_.sprite_index(name); }

    // ---- state -------------------------------------------------------------
    // One JSON object: frame, room, globals, instances (see the README).
    std::string dump_state() const;
    int instance_count() const;  // live and active, every kind
    bool in_draw() const { return in_draw_; }

    // Hooks a test or the automation layer can run at the end of each frame.
    std::function<void(Game&)> on_frame_end;

private:
    friend class Instance;
    Instance* instantiate(double x, double y, int type, bool run_create,
                          const ValueMap* fields = nullptr);
    void apply_fields(Instance& inst, const ValueMap& fields);
    void load_room(const RoomDef& def);
    void switch_room();
    void process_input();
    void deliver_touch(const TouchEvent& e, bool on_instance);
    void deliver_gesture(const GestureEvent& e);
    void deliver(const TouchTracker::Out& o, Point room);
    void run_collisions();
    void run_draw();
    void motion(Instance& i);
    void animate(Instance& i);
    void purge();
    InstanceList live_snapshot() const;
    // Calls f on each live, active instance of `kind` in the order all()
    // gives them, without making a list; stops early when f returns true.
    template <class F>
    Instance* first_where(Kind kind, F&& f) const;
    void type_list_add(Instance* i);

    Services services_;
    TypeRegistry types_{&TypeRegistry::get()};
    AssetRegistry assets_;
    RoomLibrary rooms_;
    std::unique_ptr<ParticleWorld> particles_;
    std::unordered_map<std::string, Path> paths_;

    RoomDef room_;
    std::vector<std::unique_ptr<Instance>> instances_;   // creation order
    std::vector<std::vector<Instance*>> by_type_;         // live, per exact type
    std::unordered_map<std::int64_t, Instance*, std::hash<std::int64_t>, std::equal_to<std::int64_t>,
                       BlockRecycler<std::pair<const std::int64_t, Instance*>>>
        by_id_;  // its nodes come back for the next instances made
    std::size_t dead_in_storage_ = 0;  // destroyed, still stored until the frame's end
    std::uint64_t serial_ = 0;
    std::int64_t next_id_ = 100001;
    std::int64_t frame_ = 0;
    bool running_ = false;
    bool started_ = false;

    std::optional<std::string> pending_room_;
    std::vector<SoundHandle> room_sounds_;  // stopped when the room ends
    bool pending_restart_ = false;

    std::array<View, kViews> views_{};
    bool views_enabled_ = false;

    TouchTracker touch_;
    std::vector<TouchTracker::Out> touch_events_;  // one raw input's, delivered at once
    std::vector<RawInput> pending_input_;
    std::deque<AsyncEvent> async_queue_;

    bool plain_collisions_ = false;
    // The collision pass's working lists, kept from frame to frame. Each
    // entry holds its shape as the pass found it: the box, and the points
    // in one shared list.
    struct CollisionEntry {
        Instance* inst = nullptr;
        geom::Box box;
        bool rect = true;
        std::uint32_t first = 0, count = 0;  // its points in col_points_
    };
    std::vector<CollisionEntry> col_entries_;
    std::vector<Point> col_points_;
    std::vector<geom::Box> col_boxes_;  // the entries' boxes and ids, for the sweep
    std::vector<std::int64_t> col_ids_;
    BoxSweep sweep_;
    std::vector<std::pair<int, int>> col_pairs_;
    std::vector<int> col_partner_start_, col_partners_, col_fill_;
    bool entries_overlap(const CollisionEntry& a, const CollisionEntry& b) const;

    // The draw phase's working lists, kept from frame to frame.
    struct DrawItem {
        double depth;
        std::int64_t order;
        int kind;  // 0 instance, 1 particle system, 2 layer
        Instance* inst;
        int index;
        int seq = 0;  // place in the list before sorting
    };
    std::vector<DrawItem> draw_items_, gui_items_;
    std::vector<RoomLayer> draw_layers_;

    DrawList* draw_target_ = nullptr;
    Blend blend_now_ = Blend::Normal;  // the draw target's blending as its commands leave it
    void set_draw_target(DrawList* list) {
        draw_target_ = list;
        blend_now_ = Blend::Normal;  // every list starts in normal blending
    }
    DrawList scratch_;
    Frame frame_out_;
    bool in_draw_ = false;
};

// The game that is running (tests create their own; the last one made wins).
Game& game();
bool has_game();

template <class T>
Ref<T>::Ref(T* i) {
    if (!i) return;
    serial_ = i->game().serial();
    id_ = i->id();
}

}  // namespace sortie
