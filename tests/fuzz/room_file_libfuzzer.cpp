// The room file reader under libFuzzer: whatever a room file holds, the
// reader either gives a room or refuses it with a reason; it never throws,
// crashes or hangs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/room.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    const auto room = sortie::RoomLibrary::parse(std::string(reinterpret_cast<const char*>(data), size), &why);
    if (!room && why.empty()) std::abort();
    if (room && room->name.empty()) std::abort();
    return 0;
}
