// The save-file store: each save file is one value map saved whole under a
// fixed name in the save folder, and loaded whole.
//
// On disk a file is readable text: a first line with the format tag and a
// keyed hash (HMAC-SHA256) of the name and the body, then the map as one
// JSON object. A file that does not check out (cut short, damaged, edited
// by hand, or written under another key) is never taken as good.
//
// Writes never leave half a file: the new text goes to NAME.tmp in the same
// folder and is flushed to disk, NAME.tmp is renamed over NAME, and then the
// same text is written to NAME.bak the same way, so the copy always holds
// the last good write. A file that does not check
// out is never overwritten: it is moved aside to NAME.damaged-N first.
//
// Saves that belong together (a purchase: the coins and what they bought)
// are made inside a FileStore::Together. They are held until it closes, then
// the whole set is written first as one pending-writes file, then each file
// in turn, then the pending file goes. A crash before the pending file is in
// place loses the whole set, a crash after it is finished by the next use of
// the store: either every save of the set lands or none does.
//
// One thread only (the game's); two stores on one folder must not write the
// same name at the same time.
//
// A store made Unsynced writes the same files the same way (temporary file,
// rename, backup) but does not wait for the disk to hold them: for tests,
// where a power cut loses nothing anyone needs and the waits are most of the
// suite's time. A killed process loses nothing either way; only a crash of
// the whole machine tells the two apart.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/value.hpp"

namespace sortie {

class FileStore {
public:
    // Creates the folder (and its parents) if needed; a folder that cannot
    // be created makes every save fail and every load Missing.
    enum class Durability { Synced, Unsynced };
    explicit FileStore(std::filesystem::path dir, Durability durability = Durability::Synced);

    enum class LoadStatus {
        Ok,         // the file checked out
        Missing,    // no file and no good backup (or a bad name)
        Recovered,  // the file was missing or damaged; the backup's map came back and was put in place
        Damaged,    // the file was damaged and no good backup exists; map is empty, the file moved aside
    };
    struct LoadResult {
        LoadStatus status = LoadStatus::Missing;
        ValueMap map;
    };

    // Replaces the file whole. False on a bad name or an I/O failure (the
    // previous file is then left as it was). Saving the very text the file
    // already holds touches nothing.
    bool save(std::string_view name, const ValueMap& map);
    // Loads the file, repairing from the backup as LoadStatus says.
    LoadResult load(std::string_view name);
    // The same answer as load() would give, but changes nothing on disk
    // (for --print-save and other lookers).
    LoadResult inspect(std::string_view name) const;
    // True when the file itself is there (good or not): a marker's existence
    // is what counts.
    bool exists(std::string_view name) const;
    // An empty map: a marker file whose existence records an event.
    bool save_marker(std::string_view name);

    // Holds every save made while it is open and lands them as one set when
    // it closes (or commit() is called). Loads in the meantime see the held
    // maps. Nested ones join the outermost.
    class Together {
    public:
        explicit Together(FileStore& store);
        ~Together();
        Together(const Together&) = delete;
        Together& operator=(const Together&) = delete;
        // Lands the set now; false when a file could not be written.
        bool commit();

    private:
        FileStore* store_;
    };

    // Finishes a set of saves that a crash cut short. Every load and save
    // does this first; it runs once per store.
    void settle_pending();

    // The pending-writes file of a set in flight.
    static constexpr const char* kPendingName = "pending_saves.dat";

    // Names made of [A-Za-z0-9_.-], 1 to 64 characters, no leading dot,
    // and not ending in the store's own .bak, .tmp or .damaged-N.
    static bool valid_name(std::string_view name);

    const std::filesystem::path& dir() const { return dir_; }
    // The integrity key. Files written under one key do not check out under
    // another.
    void set_key(std::string key) { key_ = std::move(key); }

    static constexpr std::size_t kMaxNameLength = 64;
    // Save files are a few hundred bytes; anything past this is not ours.
    static constexpr std::uintmax_t kMaxFileSize = 4u << 20;
    static const char* const kDefaultKey;

private:
    enum class Check { Good, Missing, Bad };
    Check read_checked(std::string_view name, const std::filesystem::path& p, ValueMap& out,
                       std::string* raw = nullptr) const;
    std::string encode(std::string_view name, const ValueMap& map) const;
    bool write_atomic(const std::filesystem::path& target, const std::string& text) const;
    bool move_aside(const std::filesystem::path& p) const;
    void sync_dir() const;
    std::filesystem::path path_of(std::string_view name, std::string_view suffix = {}) const;

    bool save_now(std::string_view name, const ValueMap& map);
    bool land_held();
    const ValueMap* held(std::string_view name) const;

    std::filesystem::path dir_;
    std::string key_;
    Durability durability_;
    // The saves of the open Together, in the order they were made.
    std::vector<std::pair<std::string, ValueMap>> held_;
    int together_depth_ = 0;
    bool settled_ = false;
};

// Where saves live by default: $XDG_DATA_HOME/sortie, else
// ~/.local/share/sortie.
std::filesystem::path default_save_dir();

}  // namespace sortie
