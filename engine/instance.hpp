// An instance of an object type: the built-in fields every object has, its
// timers, and the event handlers a type overrides. A type inherits every
// handler of its parent that it does not define (C++ inheritance does the
// work), and its own handler can call the parent's explicitly.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/backend.hpp"
#include "engine/core/shape.hpp"
#include "engine/draw.hpp"
#include "engine/value.hpp"

namespace sortie {

class Game;
class Instance;
struct ObjectType;

// A reference to an object type (and so to it and its descendants) by name
// or by number. Names are looked up in the type registry.
struct Kind {
    int index = -1;
    Kind() = default;
    Kind(int i) : index(i) {}
    Kind(std::string_view name);
    Kind(const char* name) : Kind(std::string_view(name)) {}
    Kind(const std::string& name) : Kind(std::string_view(name)) {}
    // The kind of that name, or an invalid kind when the registry has no
    // such type: for a name read from data (a room file, a save, a reply),
    // which may name a type this build lacks, and for a test that registers
    // only some types. The game's own code names types by the kinds::
    // constants, each the name of a registered type; the constructor from a
    // name throws on an unknown one instead.
    static Kind find(std::string_view name);
    static constexpr int kAll = -3;
    static Kind all() { return Kind(kAll); }
    bool valid() const { return index >= 0 || index == kAll; }
    bool operator==(const Kind&) const = default;
};

// Reads or writes an instance's own fields by name: the state dump reads
// them, a room file's placed instance writes them.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void field(std::string_view name, double& v) = 0;
    virtual void field(std::string_view name, int& v) = 0;
    virtual void field(std::string_view name, bool& v) = 0;
    virtual void field(std::string_view name, std::string& v) = 0;
    virtual void field(std::string_view name, Value& v) = 0;
    template <class T>
    FieldVisitor& operator()(std::string_view name, T& v) {
        field(name, v);
        return *this;
    }
};

struct TouchEvent {
    enum class Type : std::uint8_t { Press, Release, GlobalPress, GlobalRelease };
    Type type = Type::Press;
    int finger = 0;
    double gx = 0, gy = 0;  // GUI coordinates
    double rx = 0, ry = 0;  // room coordinates through view 0
};

struct GestureEvent {
    enum class Type : std::uint8_t { Tap, DragStart, Dragging, DragEnd };
    Type type = Type::Tap;
    int finger = 0;
    double gx = 0, gy = 0;
    double rx = 0, ry = 0;
    double dx = 0, dy = 0;            // GUI movement since the last drag event
    double start_gx = 0, start_gy = 0;
};

struct AsyncEvent {
    enum class Kind : std::uint8_t { Http, Dialog, Ads, MessageBox };
    Kind kind = Kind::Http;
    ValueMap data;  // Http: id, status, http_status, result, url; Dialog: id, status, result; Ads: id, type, ...
};

// A path that instances can follow: points in room coordinates.
struct Path {
    std::string name;
    std::vector<Point> points;
    bool closed = false;
    double length() const;
    Point at(double t) const;  // t in [0, 1] along the length
};

enum class PathEnd : std::uint8_t { Stop, Restart, Continue, Reverse };

inline constexpr int kTimers = 16;

class Instance {
    // What every phase of a frame reads of every instance, first, so that a
    // walk over many instances reads few lines of each.
    Game* game_ = nullptr;
    std::int64_t id_ = 0;
    int type_ = -1;
    bool alive_ = true;
    bool active_ = true;
    bool removed_ = false;  // storage may drop it at the end of the frame
    bool timers_on_ = false;  // a timer may run: set with one, dropped when a count finds none

public:
    // Built-ins that the draw phase reads of every instance (the others are
    // listed below).
    bool visible = true;
    double depth = 0;

private:
    std::array<int, kTimers> timers_{};

public:
    virtual ~Instance() = default;

    // ---- events (override what the type handles) -------------------------
    virtual void on_create() {}
    virtual void on_destroy() {}
    // How the engine runs the destroy event: a base class may override it to
    // set up what every destroy handler of its kind shares, and runs
    // on_destroy() inside.
    virtual void run_destroy() { on_destroy(); }
    virtual void on_cleanup() {}
    virtual void on_begin_step() {}
    virtual void on_timer(int /*n*/) {}
    virtual void on_step() {}
    virtual void on_end_step() {}
    // Every frame of overlap with an instance of a kind the type collides
    // with; `kind` is the registered kind that matched.
    virtual void on_collision(Instance& /*other*/, int /*kind*/) {}
    virtual void on_draw() { draw_self(); }
    virtual void on_draw_gui() {}
    virtual void on_room_start() {}
    virtual void on_room_end() {}
    virtual void on_game_start() {}
    virtual void on_game_end() {}
    virtual void on_touch(const TouchEvent& /*e*/) {}
    virtual void on_gesture(const GestureEvent& /*e*/) {}
    virtual void on_key(Key /*key*/, char32_t /*ch*/) {}
    virtual void on_async(const AsyncEvent& /*e*/) {}
    virtual void on_animation_end() {}
    virtual void on_path_end() {}
    // The type's own fields, by name, for dumps and room files.
    virtual void fields(FieldVisitor& /*v*/) {}

    // ---- identity --------------------------------------------------------
    std::int64_t id() const { return id_; }
    int type_index() const { return type_; }
    const std::string& type_name() const;
    const ObjectType& type() const;
    bool is(Kind k) const;  // this type or a descendant of it
    // The kind through which this type's collision event answers `other`,
    // or -1 when it has none for it.
    int collision_kind_for(const Instance& other) const;
    Game& game() const { return *game_; }
    bool exists() const { return alive_; }  // false from the start of its destroy
    bool active() const { return active_; }

    // ---- built-in fields -------------------------------------------------
    double x = 0, y = 0;
    double xstart = 0, ystart = 0;
    double xprevious = 0, yprevious = 0;
    double gravity = 0, gravity_direction = 270;
    double friction = 0;
    double image_angle = 0;
    double image_xscale = 1, image_yscale = 1;
    double image_index = 0, image_speed = 1;
    double image_alpha = 1;
    Color image_blend = colors::white;
    int sprite_index = -1;
    int mask_index = -1;  // -1: the sprite is the mask
    // depth and visible: above.
    bool solid = false;
    bool persistent = false;

    // Speed and direction are kept consistent with the horizontal and
    // vertical speeds: setting one pair updates the other. Setting a single
    // component settles the pair when it is next read (or when the instance
    // moves), so stopping with hspeed 0 then vspeed 0, in either order,
    // keeps the direction the instance had rather than the vertical or
    // horizontal one of the half-way state.
    double speed() const { settle_polar(); return speed_; }
    double direction() const { settle_polar(); return direction_; }
    double hspeed() const { return hspeed_; }
    double vspeed() const { return vspeed_; }
    void set_speed(double s);
    void set_direction(double d);
    void set_hspeed(double h);
    void set_vspeed(double v);
    void motion_set(double dir, double spd);
    void motion_add(double dir, double spd);
    int image_number() const;
    void set_sprite(std::string_view name);

    // ---- timers ------------------------------------------------------------
    void timer_set(int n, double frames);  // rounded; 0 or less never fires
    void timer_cancel(int n);
    bool timer_running(int n) const;
    int timer(int n) const;  // frames left, -1 when not running

    // ---- paths ---------------------------------------------------------------
    void path_start(const Path* path, double speed, PathEnd end, bool absolute);
    void path_end();
    double path_position = 0, path_speed = 0;

    // ---- shortcuts to the game ---------------------------------------------
    void destroy(bool run_handler = true);
    void draw_self();
    // Mask box in room coordinates for the current position.
    struct Box {
        double left = 0, top = 0, right = 0, bottom = 0;
    };
    Box bbox() const;
    Box bbox_at(double px, double py) const;
    bool place_meeting(double px, double py, Kind k) const;
    bool place_free(double px, double py) const;  // no solid instance there
    bool place_empty(double px, double py, Kind k = Kind::all()) const;
    // The gap between its box and the nearest box of `k` (Game::kFar: none).
    double distance_to_object(Kind k) const;
    double distance_to_point(double px, double py) const;
    // Its position lies more than `margin` px outside the room.
    bool outside_room(double margin) const;
    // Moves along `dir` by at most `max_dist` px until touching a solid
    // instance (or one of `k`).
    void move_contact(double dir, double max_dist, Kind k = Kind(-1));

private:
    friend class Game;
    mutable double speed_ = 0, direction_ = 0;
    double hspeed_ = 0, vspeed_ = 0;
    mutable bool polar_stale_ = false;  // components changed since speed_/direction_
    void settle_polar() const;
    const Path* path_ = nullptr;
    PathEnd path_end_action_ = PathEnd::Stop;
    bool path_absolute_ = true;
    double path_xoff_ = 0, path_yoff_ = 0;
    int path_dir_ = 1;
    mutable ShapeCache shape_cache_;
    friend const Shape& instance_shape(const Instance&, double, double, const AssetRegistry&);
    friend bool shape_may_meet(const Instance&, const geom::Box&, const AssetRegistry&);

public:
    Instance() { timers_.fill(-1); }
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;
};

// The instance of `id` in the game numbered `game_serial` while it exists
// (deactivated or not), nullptr once its destroy has started or that game
// has ended.
Instance* lookup_instance(std::uint64_t game_serial, std::int64_t id);

// A reference to an instance that may be kept from frame to frame. An
// instance is freed at the end of the frame that destroys it, so a pointer
// kept longer reads freed memory; this keeps the id and looks it up, and
// answers nullptr from the moment the instance is destroyed. A deactivated
// instance is still there: it only sleeps.
template <class T = Instance>
class Ref {
public:
    Ref() = default;
    Ref(T* i);  // nullptr: an empty reference
    Ref(T& i) : Ref(&i) {}

    T* get() const { return id_ ? static_cast<T*>(lookup_instance(serial_, id_)) : nullptr; }
    T* operator->() const {
        T* i = get();
        if (!i) throw std::logic_error("the referenced instance is gone");
        return i;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool gone() const { return get() == nullptr; }
    std::int64_t id() const { return id_; }
    void reset() { id_ = 0; }

private:
    std::uint64_t serial_ = 0;
    std::int64_t id_ = 0;
};
using InstanceRef = Ref<Instance>;

}  // namespace sortie
