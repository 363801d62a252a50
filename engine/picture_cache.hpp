// PictureCache: the pictures a backend has loaded (textures, surfaces), by
// file, with the frame that last drew each, so that a room's pictures go
// with the room and the memory they hold stays within a budget.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sortie {

template <class Picture>
class PictureCache {
public:
    struct Entry {
        Picture picture{};
        std::int64_t bytes = 0;
        std::int64_t used = 0;  // the tick that last drew or loaded it
    };

    // A room that is left keeps its pictures for as long as the next room
    // takes to show what it starts with: its first second of frames.
    static constexpr int kSettleFrames = 30;

    // The start of a frame that shows `room`.
    void begin_frame(std::string_view room) {
        tick_ += 2;
        in_frame_ = true;
        if (room != room_) {
            // What the room left behind drew in its last frame is older than
            // this; what was loaded since (a group preloaded for the new
            // room) is not.
            if (!room_.empty()) room_since_ = tick_ - 1;
            room_.assign(room);
        }
    }
    void end_frame() { in_frame_ = false; }
    // The last frame drawn again, later (a screenshot of it): what it draws
    // counts as drawn in that frame.
    void resume_frame() { in_frame_ = true; }

    // The picture of `key`, marked as drawn now; nullptr when none is loaded.
    Entry* find(const std::string& key) {
        auto it = entries_.find(key);
        if (it == entries_.end()) return nullptr;
        it->second.used = now();
        return &it->second;
    }
    Entry& add(const std::string& key, Picture picture, std::int64_t bytes) {
        Entry& e = entries_[key];
        bytes_ += bytes - e.bytes;
        e = Entry{std::move(picture), bytes, now()};
        return e;
    }

    std::int64_t bytes() const { return bytes_; }
    std::size_t size() const { return entries_.size(); }
    std::int64_t budget() const { return budget_; }
    void set_budget(std::int64_t bytes) { budget_ = bytes; }
    const std::string& room() const { return room_; }

    // Lets go of what no longer earns its memory: once a new room has shown
    // its first second, the pictures of the rooms left behind that it has
    // neither drawn nor loaded; and over the budget, the pictures drawn
    // longest ago first, down to three quarters of it, never one the frame
    // before this one drew (those of the room on show). `release` frees one
    // picture; `keep` names one just loaded. Returns the bytes let go.
    template <class Release>
    std::int64_t trim(Release&& release, const std::string& keep = {}) {
        const std::int64_t before = bytes_;
        if (room_since_ >= 0 && tick_ >= room_since_ + 1 + 2 * kSettleFrames) {
            for (auto it = entries_.begin(); it != entries_.end();) {
                if (it->second.used < room_since_ && it->first != keep) it = drop(it, release);
                else ++it;
            }
            room_since_ = -1;
        }
        if (bytes_ <= budget_) return before - bytes_;
        std::vector<std::pair<std::int64_t, std::string>> old;
        for (const auto& [key, e] : entries_)
            if (key != keep && e.used < tick_ - 2) old.emplace_back(e.used, key);
        std::sort(old.begin(), old.end());
        for (const auto& [used, key] : old) {
            if (bytes_ <= budget_ / 4 * 3) break;
            drop(entries_.find(key), release);
        }
        return before - bytes_;
    }

    template <class Release>
    void clear(Release&& release) {
        for (auto it = entries_.begin(); it != entries_.end();) it = drop(it, release);
    }

private:
    using Map = std::unordered_map<std::string, Entry>;
    // Drawing marks a picture with the frame's tick; a load between frames
    // (a preload for the room to come) with the tick after.
    std::int64_t now() const { return in_frame_ ? tick_ : tick_ + 1; }
    template <class Release>
    typename Map::iterator drop(typename Map::iterator it, Release& release) {
        bytes_ -= it->second.bytes;
        release(it->second.picture);
        return entries_.erase(it);
    }

    Map entries_;
    std::int64_t bytes_ = 0;
    std::int64_t budget_ = std::int64_t{96} << 20;
    std::int64_t tick_ = 0;
    bool in_frame_ = false;
    std::string room_;
    std::int64_t room_since_ = -1;  // the tick a room change counts from, -1: none pending
};

}  // namespace sortie
