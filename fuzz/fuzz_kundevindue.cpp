// libFuzzer driver of FuzzKundeVindue.
#include <cstdlib>

#include "window/text/FuzzForm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Aborts on false, since libFuzzer notices a crash but no returned verdict.
    if (!FuzzKundeVindue(std::span<const std::uint8_t>(data, size))) std::abort();
    return 0;
}
