// One input for the readers of outside texts: the base layout reader and the
// reply envelope reader. Neither may crash or hang, and a layout the reader
// accepts, written back, reads as the same pieces.
#pragma once

#include <cstdlib>
#include <string>

#include "net/base_layout_text.hpp"
#ifndef SORTIE_FUZZ_LAYOUT_ONLY
#include "engine/instance.hpp"
#include "shell/server_request.hpp"
#endif

namespace sortie::fuzz {

inline void check_texts(const std::string& text) {
    const net::LayoutRead read = net::read_layout(text);
    if (read.ok) {
        const net::LayoutRead again = net::read_layout(net::write_layout(read.pieces));
        if (!again.ok || again.pieces.size() != read.pieces.size()) std::abort();
        for (std::size_t i = 0; i < read.pieces.size(); ++i) {
            const auto &a = read.pieces[i], &b = again.pieces[i];
            // Positions are kept to a hundredth of a pixel.
            auto near = [](double u, double v) { return u - v < 0.0051 && v - u < 0.0051; };
            if (a.kind != b.kind || !near(a.x, b.x) || !near(a.y, b.y) || !near(a.xscale, b.xscale)) std::abort();
        }
    } else if (read.message.empty() || !read.pieces.empty()) {
        std::abort();
    }
#ifndef SORTIE_FUZZ_LAYOUT_ONLY
    AsyncEvent e;
    e.kind = AsyncEvent::Kind::Http;
    e.data["id"] = 5;
    e.data["status"] = 0;
    e.data["result"] = text;
    for (const char* op : {"GetDataByUserId", "UpdateCityInfo"})
        if (auto rows = answered_rows(e, 5, op)) (void)row0_field(*rows, "CityInfo");
#endif
}

}  // namespace sortie::fuzz
