#include "engine/file_store.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/json_value.hpp"
#include "engine/sha1.hpp"

namespace fs = std::filesystem;

namespace sortie {

// Built-in integrity key; a setting may replace it. It only tells our own
// files from damaged or hand-edited ones, it is no secret from a reader of
// the program.
const char* const FileStore::kDefaultKey = "sortie/save-store/v1/7f3c9a1e52d84b06";

namespace {

constexpr std::string_view kTag = "SORTIE-SAVE 1 ";
constexpr std::size_t kMacHexLength = 64;

bool ends_with_nocase(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    s.remove_prefix(s.size() - suffix.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

bool contains_nocase(std::string_view s, std::string_view part) {
    for (std::size_t i = 0; i + part.size() <= s.size(); ++i)
        if (ends_with_nocase(s.substr(0, i + part.size()), part)) return true;
    return false;
}

bool same_constant_time(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

std::string mac_of(const std::string& key, std::string_view name, std::string_view body) {
    // The name is under the hash too, so a good file copied over another
    // name does not check out there.
    std::string msg;
    msg.reserve(name.size() + body.size() + 20);
    msg.append("sortie-save-1\n").append(name).append("\n").append(body);
    return hmac_sha256_hex(key, msg);
}

bool write_all(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

FileStore::FileStore(fs::path dir, Durability durability)
    : dir_(std::move(dir)), key_(kDefaultKey), durability_(durability) {
    std::error_code ec;
    fs::create_directories(dir_, ec);
}

bool FileStore::valid_name(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    if (name.front() == '.') return false;  // also "." and ".."
    for (char c : name) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '.' || c == '-';
        if (!ok) return false;
    }
    if (ends_with_nocase(name, ".bak") || ends_with_nocase(name, ".tmp") ||
        contains_nocase(name, ".damaged-"))
        return false;
    return true;
}

fs::path FileStore::path_of(std::string_view name, std::string_view suffix) const {
    std::string file(name);
    file.append(suffix);
    return dir_ / file;
}

std::string FileStore::encode(std::string_view name, const ValueMap& map) const {
    std::string body = map_to_json_text(map);
    body.push_back('\n');
    std::string text(kTag);
    text.append(mac_of(key_, name, body)).append("\n").append(body);
    return text;
}

FileStore::Check FileStore::read_checked(std::string_view name, const fs::path& p, ValueMap& out,
                                         std::string* raw) const {
    struct stat st;
    if (::stat(p.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? Check::Missing : Check::Bad;
    if (!S_ISREG(st.st_mode) || static_cast<std::uintmax_t>(st.st_size) > kMaxFileSize) return Check::Bad;

    std::ifstream in(p, std::ios::binary);
    if (!in) return Check::Bad;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return Check::Bad;
    std::string text = std::move(ss).str();

    std::size_t nl = text.find('\n');
    if (nl == std::string::npos || nl != kTag.size() + kMacHexLength) return Check::Bad;
    std::string_view header(text.data(), nl);
    if (header.substr(0, kTag.size()) != kTag) return Check::Bad;
    std::string_view mac = header.substr(kTag.size());
    std::string_view body(text.data() + nl + 1, text.size() - nl - 1);
    if (!same_constant_time(mac, mac_of(key_, name, body))) return Check::Bad;

    auto map = map_from_json_text(body);
    if (!map) return Check::Bad;
    out = std::move(*map);
    if (raw) *raw = std::move(text);
    return Check::Good;
}

bool FileStore::write_atomic(const fs::path& target, const std::string& text) const {
    fs::path tmp = target;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = write_all(fd, text) && (durability_ == Durability::Unsynced || ::fsync(fd) == 0);
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    sync_dir();
    return true;
}

void FileStore::sync_dir() const {
    if (durability_ == Durability::Unsynced) return;
    // Makes the rename itself durable; some file systems refuse, which is
    // no reason to call the save failed.
    int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool FileStore::move_aside(const fs::path& p) const {
    for (int n = 1; n < 100000; ++n) {
        fs::path aside = p;
        aside += ".damaged-" + std::to_string(n);
        struct stat st;
        if (::lstat(aside.c_str(), &st) == 0) continue;
        return ::rename(p.c_str(), aside.c_str()) == 0;
    }
    return false;
}

bool FileStore::save(std::string_view name, const ValueMap& map) {
    if (!valid_name(name)) return false;
    if (together_depth_ > 0) {
        for (auto& [n, m] : held_)
            if (n == name) {
                m = map;
                return true;
            }
        held_.emplace_back(std::string(name), map);
        return true;
    }
    settle_pending();
    return save_now(name, map);
}

bool FileStore::save_now(std::string_view name, const ValueMap& map) {
    const fs::path file = path_of(name);
    const fs::path copy = path_of(name, ".bak");
    const std::string text = encode(name, map);

    ValueMap old;
    std::string raw;
    switch (read_checked(name, file, old, &raw)) {
        case Check::Good:
            if (raw == text) {
                // Saved back unchanged: the file stays as it is, but a copy
                // left stale by an older build is brought up to date.
                std::string copy_raw;
                ValueMap ignored;
                if (read_checked(name, copy, ignored, &copy_raw) != Check::Good || copy_raw != text)
                    write_atomic(copy, text);
                return true;
            }
            break;
        case Check::Bad:
            // Never overwrite what we cannot read: keep it for a look.
            if (!move_aside(file)) return false;
            break;
        case Check::Missing:
            break;
    }
    if (!write_atomic(file, text)) return false;
    // The copy holds this same write, so a file damaged later comes back as
    // its last good content, not the one before. A copy that cannot be
    // written does not fail the save: the file itself is in place.
    write_atomic(copy, text);
    return true;
}

bool FileStore::save_marker(std::string_view name) { return save(name, ValueMap{}); }

const ValueMap* FileStore::held(std::string_view name) const {
    for (const auto& [n, m] : held_)
        if (n == name) return &m;
    return nullptr;
}

bool FileStore::land_held() {
    std::vector<std::pair<std::string, ValueMap>> set;
    set.swap(held_);
    if (set.empty()) return true;
    settle_pending();
    if (set.size() == 1) return save_now(set[0].first, set[0].second);
    // The whole set goes to disk in one file first: from the moment it is
    // in place the set counts as made, and settle_pending() finishes it.
    ValueMap pending;
    pending["files"] = static_cast<double>(set.size());
    for (std::size_t i = 0; i < set.size(); ++i) {
        pending["name" + std::to_string(i)] = set[i].first;
        pending["map" + std::to_string(i)] = map_to_json_text(set[i].second);
    }
    const fs::path p = path_of(kPendingName);
    const bool logged = write_atomic(p, encode(kPendingName, pending));
    bool ok = logged;
    for (const auto& [n, m] : set) ok = save_now(n, m) && ok;
    // Only a set that fully landed lets its record go; otherwise the next
    // start tries again.
    if (logged && ok) {
        ::unlink(p.c_str());
        sync_dir();
    }
    return ok;
}

void FileStore::settle_pending() {
    if (settled_) return;
    settled_ = true;
    const fs::path p = path_of(kPendingName);
    ValueMap pending;
    switch (read_checked(kPendingName, p, pending)) {
        case Check::Missing: return;
        case Check::Bad:
            // Not a set we wrote: keep it for a look, land nothing of it.
            move_aside(p);
            return;
        case Check::Good: break;
    }
    const int n = static_cast<int>(std::clamp(lookup(pending, "files").number(), 0.0, 1000.0));
    bool ok = true;
    for (int i = 0; i < n; ++i) {
        const std::string name = lookup(pending, "name" + std::to_string(i)).text();
        auto m = map_from_json_text(lookup(pending, "map" + std::to_string(i)).text());
        if (!valid_name(name) || name == kPendingName || !m) continue;
        ok = save_now(name, *m) && ok;
    }
    if (ok) {
        ::unlink(p.c_str());
        sync_dir();
    }
}

FileStore::Together::Together(FileStore& store) : store_(&store) { ++store_->together_depth_; }

FileStore::Together::~Together() {
    if (store_) commit();
}

bool FileStore::Together::commit() {
    if (!store_) return true;
    FileStore& s = *store_;
    store_ = nullptr;
    if (--s.together_depth_ > 0) return true;  // the outermost lands the set
    return s.land_held();
}

FileStore::LoadResult FileStore::load(std::string_view name) {
    LoadResult r;
    if (!valid_name(name)) return r;
    if (const ValueMap* h = held(name)) {
        r.status = LoadStatus::Ok;
        r.map = *h;
        return r;
    }
    settle_pending();
    const fs::path file = path_of(name);

    Check c = read_checked(name, file, r.map);
    if (c == Check::Good) {
        r.status = LoadStatus::Ok;
        return r;
    }
    r.map.clear();
    if (c == Check::Bad) move_aside(file);

    ValueMap backup;
    std::string raw;
    if (read_checked(name, path_of(name, ".bak"), backup, &raw) == Check::Good) {
        // Put the good copy back in place; if that fails the map still
        // comes back and the next save writes the file.
        write_atomic(file, raw);
        r.status = LoadStatus::Recovered;
        r.map = std::move(backup);
        return r;
    }
    r.status = c == Check::Bad ? LoadStatus::Damaged : LoadStatus::Missing;
    return r;
}

FileStore::LoadResult FileStore::inspect(std::string_view name) const {
    LoadResult r;
    if (!valid_name(name)) return r;
    if (const ValueMap* h = held(name)) {
        r.status = LoadStatus::Ok;
        r.map = *h;
        return r;
    }
    // A set that a crash cut short is what the next start will find in
    // place, so that is what a looker is shown.
    if (!settled_) {
        ValueMap pending;
        if (read_checked(kPendingName, path_of(kPendingName), pending) == Check::Good) {
            const int n = static_cast<int>(lookup(pending, "files").number());
            for (int i = 0; i < n; ++i)
                if (lookup(pending, "name" + std::to_string(i)).text() == name)
                    if (auto m = map_from_json_text(lookup(pending, "map" + std::to_string(i)).text())) {
                        r.status = LoadStatus::Ok;
                        r.map = std::move(*m);
                        return r;
                    }
        }
    }
    Check c = read_checked(name, path_of(name), r.map);
    if (c == Check::Good) {
        r.status = LoadStatus::Ok;
        return r;
    }
    r.map.clear();
    ValueMap backup;
    if (read_checked(name, path_of(name, ".bak"), backup) == Check::Good) {
        r.status = LoadStatus::Recovered;
        r.map = std::move(backup);
        return r;
    }
    r.status = c == Check::Bad ? LoadStatus::Damaged : LoadStatus::Missing;
    return r;
}

bool FileStore::exists(std::string_view name) const {
    if (!valid_name(name)) return false;
    if (held(name)) return true;
    struct stat st;
    return ::stat(path_of(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

fs::path default_save_dir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "sortie";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "sortie";
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir)
        return fs::path(pw->pw_dir) / ".local" / "share" / "sortie";
    std::error_code ec;
    return fs::current_path(ec) / "sortie";
}

}  // namespace sortie
