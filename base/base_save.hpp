// Moving the own base between the device and the game server: the editor's
// save button ("UpdateCityInfo"), and the edit and practice loaders
// ("GetDataByUserId"), which switch rooms themselves and rebuild the base
// there.
#pragma once

#include <optional>
#include <string_view>

#include "engine/instance.hpp"
#include "shell/server_request.hpp"

namespace sortie {

inline constexpr std::string_view kMsgTooDear = "Selected items cost more than existing coins";
inline constexpr std::string_view kMsgNoMain = "There must be at least one main resource item in the base";
inline constexpr std::string_view kMsgTooFew = "The number of items (main sources) must be more than 4";
inline constexpr std::string_view kMsgSaved = "The military base was successfully established";
inline constexpr std::string_view kMsgNoAnswer =
    "Sorry for the inconvenience, the server is currently unable to respond. Please try again";
inline constexpr std::string_view kMsgNoServer = "Problem connecting to server";
inline constexpr std::string_view kMsgNoStoredBase = "Your base could not be loaded. Please try again";
inline constexpr std::string_view kMsgNothingToAttack = "This base holds nothing to attack";

// ui_draq_obj_save
class BaseSaveButton : public Instance {
public:
    static constexpr double kX = 894, kY = 17, kRadius = 60;
    static constexpr int kReplyTimer = 0, kReplyFrames = 40;
    int sent = 0;
    int request = kNoRequest;
    // The books of the layout sent: its price and the stored base's credit.
    double price = 0, credit = 0;

    void on_step() override;
    void on_timer(int n) override;
    void on_async(const AsyncEvent& e) override;
    void on_room_end() override;
    void on_draw() override {}
    void on_draw_gui() override;
    void fields(FieldVisitor& v) override { v("sent", sent)("request", request)("price", price)("credit", credit); }

    // The save, as an accepted release starts it.
    void save();
};

// base_save_late: a save that timed out is still on its way, and the server
// may yet store it. It outlives the editor's restart and settles the books
// when the answer comes: a stored base is paid for, as a save in time is.
class BaseSaveLate : public Instance {
public:
    int request = kNoRequest;
    double price = 0, credit = 0;
    void on_async(const AsyncEvent& e) override;
    void fields(FieldVisitor& v) override { v("request", request)("price", price)("credit", credit); }
};

// What the two loaders share: the pause, the request 2 frames after
// creation and a lifetime of 800 frames.
class BaseLoader : public Instance {
public:
    static constexpr int kRequestTimer = 0, kLifeTimer = 1, kArmTimer = 2;
    static constexpr int kRequestFrames = 2, kLifeFrames = 800;
    int request = kNoRequest;
    int sent = 0;
    // The coins the hub's button took for this visit (0 after a video).
    double fee = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_begin_step() override;
    void on_async(const AsyncEvent& e) override;
    void fields(FieldVisitor& v) override { v("request", request)("sent", sent)("fee", fee); }

protected:
    // The room the loader rebuilds the base in.
    virtual std::string_view room() const = 0;
    // The reply, in that room.
    virtual void on_reply(const AsyncEvent& e) = 0;
    void send();
    // The stored layout of an answered reply, when it holds one.
    static std::optional<std::string> stored_layout(const AsyncEvent& e, int kept);
    static bool failed(const AsyncEvent& e, int kept);
    virtual void on_request_time() = 0;
    // No base after all: says why (unless the rebuild already has), gives
    // the fee back and leads back to the hub.
    void abandon(std::string_view why);

private:
    // A reply on loopback can come before the room switch it asked for has
    // taken place; it waits for the room.
    std::optional<AsyncEvent> early_;
};

// draw_ui_edet
class BaseEditLoader : public BaseLoader {
public:
    std::string_view room() const override;
    void on_reply(const AsyncEvent& e) override;
    void on_request_time() override;
    void on_timer(int n) override;
};

// draw_ui_manovr
class BasePracticeLoader : public BaseLoader {
public:
    std::string_view room() const override;
    void on_reply(const AsyncEvent& e) override;
    void on_request_time() override;
    void on_timer(int n) override;
    // Arms the attack clock by the pieces counted and sends the jet in; a
    // base that counts nothing is not attacked.
    void start_attack();
};

}  // namespace sortie
