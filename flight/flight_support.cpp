/*
 * Reaches an instance's fields by name by running its own fields() with a visitor that acts only
 * on the matching name. Numbers, ints, bools and Values all pass through one double, while text
 * has a separate reader. The other functions turn a selection into a table index, total the
 * ammunition globals and forward ad requests to the controller.
 */
#include "flight/flight_support.hpp"

#include <string>

#include "combat/damage.hpp"
#include "engine/file_store.hpp"
#include "engine/game.hpp"
#include "engine/object_type.hpp"
#include "flight/aircraft_table.hpp"
#include "flight/kinds.hpp"
#include "shell/ads_controller.hpp"
#include "shell/mission_loadout.hpp"
#include "shell/save_files.hpp"
#include "shell/saved_state.hpp"

namespace sortie {

// The fraction is dropped before the range test, so 2.9 counts as 2; an index outside the table
// falls back to 0.
int aircraft_index(double air_select) {
    const int i = static_cast<int>(air_select);
    return i >= 0 && i < kAircraft ? i : 0;
}

namespace {

class OneField : public FieldVisitor {
public:
    OneField(std::string_view name, std::optional<double> write) : name_(name), write_(write) {}
    std::optional<double> found;
    void field(std::string_view n, double& v) override { visit(n, v); }
    // A write is truncated on the way back: 2.7 stores 2, though found reports 2.7.
    void field(std::string_view n, int& v) override {
        double d = v;
        visit(n, d);
        v = static_cast<int>(d);
    }
    void field(std::string_view n, bool& v) override {
        double d = v ? 1 : 0;
        visit(n, d);
        v = d != 0;
    }
    void field(std::string_view, std::string&) override {}
    void field(std::string_view n, Value& v) override {
        double d = v.number();
        visit(n, d);
        // Assigned only on a matching write, so that a read, or a visit to another field, cannot
        // turn a text Value into a number.
        if (write_ && n == name_) v = d;
    }

private:
    void visit(std::string_view n, double& v) {
        if (n != name_) return;
        if (write_) v = *write_;
        // Set on writes too, which is how set_field_of learns that the name matched.
        found = v;
    }
    std::string_view name_;
    std::optional<double> write_;
};

}  // namespace

std::optional<double> field_of(Instance& i, std::string_view name) {
    OneField f(name, std::nullopt);
    i.fields(f);
    return f.found;
}

bool set_field_of(Instance& i, std::string_view name, double value) {
    OneField f(name, value);
    i.fields(f);
    return f.found.has_value();
}

double ordnance_left() {
    return number_bomb1.number() + number_racket1.number() + number_hdraket.number() + bomb_khosh.number();
}

std::string text_field_of(Instance& i, std::string_view name) {
    struct Reader : FieldVisitor {
        std::string_view want;
        std::string found;
        void field(std::string_view, double&) override {}
        void field(std::string_view, int&) override {}
        void field(std::string_view, bool&) override {}
        void field(std::string_view n, std::string& v) override {
            if (n == want) found = v;
        }
        void field(std::string_view n, Value& v) override {
            if (n == want) found = v.text();
        }
    } r;
    r.want = name;
    i.fields(r);
    return r.found;
}

bool show_rewarded_video(Game& g) { return AdsController::show_rewarded(g); }

bool show_interstitial(Game& g) { return AdsController::show_interstitial(g); }

}  // namespace sortie
