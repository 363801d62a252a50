/*
 * Passes the fuzzer's bytes on by length, zero bytes included; a broken rule aborts.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/base_texts_fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sortie::fuzz::check_texts(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
