/*
 * Loads the link addresses from a JSON file, keeps them in memory for each data root, and passes
 * an address to the platform to open.
 */
#include "shell/links.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>

#include "engine/game.hpp"

namespace sortie {

namespace {

LinkSettings read_links(const std::filesystem::path& file) {
    LinkSettings s;
    std::ifstream in(file);
    if (!in) return s;
    // With exceptions off, a syntax error gives a discarded value, which is not an object, so
    // broken text ends in the empty settings below.
    auto doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) return s;
    auto text = [&](const char* key) {
        auto it = doc.find(key);
        return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    s.photo_page = text("photo_page");
    s.photo_page_studio = text("photo_page_studio");
    s.microblog_page = text("microblog_page");
    s.web_page = text("web_page");
    s.package_id = text("package_id");
    s.rating_page = text("rating_page");
    return s;
}

}  // namespace

const LinkSettings& link_settings(Game& g) {
    static std::map<std::filesystem::path, LinkSettings> cache;
    std::filesystem::path root = g.services().data_root;
    if (root.empty()) root = find_data_root(nullptr);
    auto it = cache.find(root);
    // The empty result of a failed read is kept too, so a file added later is not seen until the
    // program restarts. Later insertions into the map leave references already returned valid.
    if (it == cache.end()) it = cache.emplace(root, read_links(root / "assets" / "links.json")).first;
    return it->second;
}

bool open_link(Game& g, const std::string& url) {
    System* sys = g.services().system.get();
    return sys && !url.empty() && sys->open_url(url);
}

}  // namespace sortie
