#include "engine/device_id.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace sortie {

namespace {

// A kept identifier is taken as it stands if it looks like one: printable,
// no spaces, a sane length (a hand-set one need not be hex).
bool plausible(const std::string& s) {
    if (s.empty() || s.size() > 128) return false;
    for (char c : s)
        if (c <= ' ' || c > '~') return false;
    return true;
}

std::string read_kept(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::string s;
    std::getline(in, s);
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return plausible(s) ? s : std::string();
}

std::string make_id() {
    std::random_device rd;
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < 4; ++i) {
        std::uint32_t w = rd();
        for (int k = 0; k < 8; ++k, w >>= 4) s.push_back(digits[w & 15]);
    }
    return s;
}

bool write_kept(const fs::path& file, const std::string& id) {
    fs::path tmp = file;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::string text = id + "\n";
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    // link() rather than rename(): if another process wrote an identifier
    // meanwhile, theirs stands and ours is dropped.
    if (ok) ok = ::link(tmp.c_str(), file.c_str()) == 0;
    ::unlink(tmp.c_str());
    return ok;
}

}  // namespace

std::string device_id(const fs::path& save_dir) {
    if (const char* env = std::getenv("SORTIE_DEVICE_ID"); env && *env) return env;

    static std::mutex mu;
    static std::map<fs::path, std::string> made;  // identifiers that could not be kept
    std::lock_guard lock(mu);

    const fs::path file = save_dir / kDeviceIdFile;
    if (std::string kept = read_kept(file); !kept.empty()) return kept;
    if (auto it = made.find(save_dir); it != made.end()) return it->second;

    std::error_code ec;
    fs::create_directories(save_dir, ec);
    std::string id = make_id();
    if (!write_kept(file, id)) {
        // Lost a race with another writer, or a file that is damaged: a
        // readable one wins; otherwise ours replaces it.
        if (std::string kept = read_kept(file); !kept.empty()) return kept;
        fs::path tmp = file;
        tmp += ".tmp";
        std::ofstream(tmp, std::ios::binary | std::ios::trunc) << id << "\n";
        if (::rename(tmp.c_str(), file.c_str()) != 0 || read_kept(file) != id) made[save_dir] = id;
    }
    return id;
}

}  // namespace sortie
