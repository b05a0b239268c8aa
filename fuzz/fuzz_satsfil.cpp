// libFuzzer driver of FuzzSatsFil.
#include <cstdlib>

#include "window/text/FuzzSatsFil.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // abort turns a false result into a crash that libFuzzer can record.
    if (!FuzzSatsFil(std::span<const std::uint8_t>(data, size))) std::abort();
    return 0;
}
