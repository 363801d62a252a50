/*
 * Turns the argument list into an Options value in one pass from left to right, then checks the
 * one rule that spans two options. An option that takes a value consumes the next argument as
 * well. The first problem ends the parse with a message and no Options, so a caller never sees a
 * half-filled result. When a single-valued option is repeated, the last one wins, while
 * screenshots and state dumps add up.
 */
#include "app/options.hpp"

namespace sortie {

const char* usage_text() {
    return "usage: sortie [options]\n"
           "  --save-dir DIR            folder of the save files (default: the XDG data folder)\n"
           "  --config FILE             settings file\n"
           "  --seed N                  seed of the game's random source\n"
           "  --room NAME               start in this room\n"
           "  --fullscreen              start in full screen (F11 toggles)\n"
           "  --headless --frames N     no window and no sound; run N frames and exit\n"
           "  --input FILE              scripted input, one event a line\n"
           "  --screenshot FRAME:PATH   write a PNG at the end of that frame (repeatable)\n"
           "  --dump-state FRAME:PATH   write the state as JSON at the end of that frame (repeatable)\n"
           "  --print-save NAME         print a save file as JSON and exit\n"
           "  --reply-frames N          each server reply reaches the game N frames after its request\n"
           "                            (the frame loop waits for a late one), for repeatable runs\n";
}

// Splits at the first colon, so the path may hold more of them: "12:out/a.png" gives colon 2,
// frame 12 and path "out/a.png". An empty side, as in ":a.png" or "12:", is refused. `out` is
// written only on success.
static bool frame_path(const std::string& v, std::pair<std::int64_t, std::filesystem::path>& out) {
    auto colon = v.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == v.size()) return false;
    try {
        size_t used = 0;
        long long f = std::stoll(v.substr(0, colon), &used);
        // stoll stops at the first character it can't use, so "12x:a.png" reads 12 with used 2
        // while colon is 3, and is refused. Frames count from 1 here.
        if (used != colon || f < 1) return false;
        out = {f, v.substr(colon + 1)};
        return true;
    } catch (...) {
        return false;
    }
}

std::optional<Options> parse_options(const std::vector<std::string>& args, std::string* error) {
    Options o;
    auto fail = [&](const std::string& why) -> std::optional<Options> {
        if (error) *error = why;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop doesn't read it again as an option. The reference
        // `a` was bound before that and still names the option afterwards.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--save-dir") {
            if (!value(v)) return fail("--save-dir needs a folder");
            o.save_dir = v;
        } else if (a == "--config") {
            if (!value(v)) return fail("--config needs a file");
            o.config = v;
        } else if (a == "--seed") {
            if (!value(v)) return fail("--seed needs a number");
            try {
                size_t used = 0;
                o.seed = std::stoull(v, &used);
                // A partly numeric text such as "12ab" converts to 12 without throwing; comparing
                // the used length with the whole length catches it. Text with no number, or one
                // too large, throws instead.
                if (used != v.size()) return fail("--seed needs a whole number");
            } catch (...) {
                return fail("--seed needs a whole number");
            }
            // Tells an explicit --seed 0 from no seed at all; main takes the clock's time in the
            // second case.
            o.seed_given = true;
        } else if (a == "--room") {
            if (!value(v)) return fail("--room needs a room name");
            o.room = v;
        } else if (a == "--frames") {
            if (!value(v)) return fail("--frames needs a number");
            try {
                size_t used = 0;
                o.frames = std::stoll(v, &used);
                // 0 is a valid limit. Negative input is refused because -1 is the default that
                // stands for no limit.
                if (used != v.size() || o.frames < 0) return fail("--frames needs a whole number from 0");
            } catch (...) {
                return fail("--frames needs a whole number from 0");
            }
        } else if (a == "--input") {
            if (!value(v)) return fail("--input needs a file");
            o.input = v;
        } else if (a == "--screenshot" || a == "--dump-state") {
            std::pair<std::int64_t, std::filesystem::path> fp;
            if (!value(v) || !frame_path(v, fp)) return fail(a + " needs FRAME:PATH with FRAME from 1");
            (a == "--screenshot" ? o.screenshots : o.dumps).push_back(fp);
        } else if (a == "--reply-frames") {
            if (!value(v)) return fail("--reply-frames needs a number");
            try {
                size_t used = 0;
                const long long n = std::stoll(v, &used);
                // The upper bound also keeps the narrowing to int below within range.
                if (used != v.size() || n < 1 || n > 100000) return fail("--reply-frames needs a whole number from 1");
                o.reply_frames = static_cast<int>(n);
            } catch (...) {
                return fail("--reply-frames needs a whole number from 1");
            }
        } else if (a == "--print-save") {
            if (!value(v)) return fail("--print-save needs a file name");
            o.print_save = v;
        } else {
            return fail("unknown option " + a);
        }
    }
    // Checked after the loop so that --headless and --frames may come in either order.
    if (o.headless && o.frames < 0) return fail("--headless needs --frames N");
    return o;
}

}  // namespace sortie
