// The game binary: parses the automation options, sets up the services and
// backends, loads assets and rooms, and runs the frame loop.
#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/backend_setup.hpp"
#include "app/options.hpp"
#include "app/register.hpp"
#include "engine/game.hpp"
#include "engine/input_script.hpp"
#include "engine/json_value.hpp"

using namespace sortie;

namespace {

int print_save(const Options& o) {
    FileStore store(o.save_dir);
    if (!FileStore::valid_name(o.print_save)) {
        std::cerr << "sortie: \"" << o.print_save << "\" is not a save-file name\n";
        return 2;
    }
    auto r = store.inspect(o.print_save);
    switch (r.status) {
        case FileStore::LoadStatus::Missing:
            std::cerr << "sortie: no save file \"" << o.print_save << "\" in " << o.save_dir.string() << "\n";
            return 1;
        case FileStore::LoadStatus::Damaged:
            std::cerr << "sortie: save file \"" << o.print_save << "\" is damaged and has no good copy\n";
            return 3;
        case FileStore::LoadStatus::Recovered:
            // The copy is shown, but the file itself is missing or damaged,
            // and a script must be able to tell.
            std::cerr << "sortie: save file \"" << o.print_save
                      << "\" is missing or damaged; showing its last good copy\n";
            std::cout << map_to_json(r.map).dump() << "\n";
            return 4;
        case FileStore::LoadStatus::Ok: std::cout << map_to_json(r.map).dump() << "\n"; return 0;
    }
    return 1;
}

bool write_text(const std::filesystem::path& p, const std::string& text) {
    std::error_code ec;
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto opt = parse_options(args, &error);
    if (!opt) {
        std::cerr << "sortie: " << error << "\n" << usage_text();
        return 2;
    }
    Options o = *opt;
    if (o.help) {
        std::cout << usage_text();
        return 0;
    }
    if (o.save_dir.empty()) o.save_dir = default_save_dir();
    if (!o.print_save.empty()) return print_save(o);

    std::filesystem::path data = find_data_root(argv[0]);

    Services services;
    auto platform = open_platform(o, &error);
    if (!platform) {
        std::cerr << "sortie: " << error << "\n";
        return 1;
    }
    platform->install(services);
    if (!o.input.empty()) {
        std::ifstream in(o.input);
        if (!in) {
            std::cerr << "sortie: cannot read input script " << o.input.string() << "\n";
            return 2;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        auto events = parse_input_script(ss.str(), &error);
        if (!events) {
            std::cerr << "sortie: " << error << "\n";
            return 2;
        }
        services.input = std::make_unique<ScriptInput>(std::move(*events), std::move(services.input));
    }
    std::uint64_t seed = o.seed_given ? o.seed : static_cast<std::uint64_t>(std::time(nullptr));
    services.config = o.config;
    services.data_root = data;
    services.fill_defaults(o.save_dir, seed);
    if (o.reply_frames > 0)
        services.http = std::make_unique<LockstepHttpClient>(std::move(services.http), o.reply_frames);

    Game game(std::move(services));
    if (!game.assets().load(data, &error)) {
        std::cerr << "sortie: assets: " << error << "\n";
        return 1;
    }
    if (!game.rooms().load(data / "rooms", &error)) {
        std::cerr << "sortie: rooms: " << error << "\n";
        return 1;
    }
    register_all_types();

    std::string room = o.room;
    if (room.empty()) {
        const RoomDef* first = game.rooms().by_number(0);
        if (!first) {
            std::cerr << "sortie: the room order lists no room\n";
            return 1;
        }
        room = first->name;
    }
    if (!game.room_exists(room)) {
        std::cerr << "sortie: no room named \"" << room << "\"\n";
        return 2;
    }

    int failures = 0;
    game.on_frame_end = [&](Game& g) {
        for (auto& [f, p] : o.screenshots)
            if (f == g.frame() && !g.renderer().screenshot(p)) {
                std::cerr << "sortie: could not write screenshot " << p.string() << "\n";
                ++failures;
            }
        for (auto& [f, p] : o.dumps)
            if (f == g.frame() && !write_text(p, g.dump_state())) {
                std::cerr << "sortie: could not write state dump " << p.string() << "\n";
                ++failures;
            }
    };

    try {
        // A run started with --room has what the first room hands on.
        const RoomDef* first = game.rooms().by_number(0);
        if (!(first ? game.start(room, first->name) : game.start(room))) {
            std::cerr << "sortie: cannot start room " << room << "\n";
            return 1;
        }
        using clock = std::chrono::steady_clock;
        auto next = clock::now();
        const auto frame_time = std::chrono::microseconds(1000000 / kRoomSpeed);
        // A frame a little late is made up by the ones after it, so frames
        // that take a little more and a little less than their time in turn
        // still show thirty a second; further behind (a stall, a room
        // loading) the schedule starts again from now instead of racing
        // through the frames it missed.
        constexpr int kMakeUpFrames = 2;
        while (game.running()) {
            if (o.frames >= 0 && game.frame() >= o.frames) {
                game.end_game();
                break;
            }
            game.step();
            if (platform->realtime()) {
                next += frame_time;
                auto now = clock::now();
                if (next > now) std::this_thread::sleep_until(next);
                else if (now - next > kMakeUpFrames * frame_time) next = now;
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "sortie: " << e.what() << "\n";
        return 1;
    }
    // What the game-end handlers sent (a war's end on quit) still goes out.
    game.http().drain(std::chrono::seconds(2));
    return failures ? 1 : 0;
}
