// libFuzzer driver of FuzzInterval.
#include <cstdlib>

#include "exchange/Fuzz.h"

// A false result aborts the process, so libFuzzer reports the input as crashing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!FuzzInterval(std::span<const std::uint8_t>(data, size))) std::abort();
    return 0;
}
