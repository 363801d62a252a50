// The addresses the menu opens in the browser and the store's rating page:
// settings of the build, kept in assets/links.json.
#pragma once

#include <string>

namespace sortie {

class Game;

struct LinkSettings {
    std::string photo_page;         // the maker's page on the photo network
    std::string photo_page_studio;  // the maker's second page there
    std::string microblog_page;     // the maker's page on the micro-blog
    std::string web_page;           // the game's own page
    std::string package_id;         // the game's package in the store
    std::string rating_page;        // the store's address, the package id goes after it
    std::string rating_address() const { return rating_page + package_id; }
};

// Read once from the game's data folder; a missing or broken file gives
// empty addresses, which open nothing.
const LinkSettings& link_settings(Game& g);

// Opens a web address through the platform's link service.
bool open_link(Game& g, const std::string& url);

}  // namespace sortie
