// The base's moving things: the two driving cars of the "Other items" tab,
// which drive with the battlefield's terrain driving and count as targets in
// an attack, and the train of the train station: a locomotive that pays its
// kill reward and five wagons that follow it across the base.
#pragma once

#include <string_view>

#include "base/piece_common.hpp"
#include "battlefield/vehicles.hpp"
#include "engine/object_type.hpp"

namespace sortie {

struct CarRow {
    std::string_view type, sprite;
    double size;
    bool front_held;
};

class DrivingCar : public BasePiece {
public:
    static constexpr int kSampleTimer = 3;
    DriveState d;
    int fals = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_end_step() override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;
    void fields(FieldVisitor& v) override;
    const CarRow& car() const { return type().data<CarRow>(); }

private:
    bool editor_ = false;
};

struct TrainRow {
    std::string_view next;  // the car it pulls; empty: the last
    bool locomotive;
    double blast;           // loss a frame in the main blast
    bool rocket;            // a jet rocket takes 20 from it
    bool bursts;            // leaves the main item's two bursts
};

class TrainCar : public Target {
public:
    static constexpr double kWrapX = 19300, kRestartX = -160, kGap = 185;
    static constexpr int kCountTimer = 2;
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_collision(Instance& other, int kind) override;
    void on_destroy() override;
    const TrainRow& car() const { return type().data<TrainRow>(); }
    Instance* pulled() const { return tran1_.get(); }

private:
    InstanceRef tran1_;
};

void register_moving_types();

}  // namespace sortie
