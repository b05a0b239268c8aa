// libFuzzer driver of FuzzMasse.
#include <cstdlib>

#include "exchange/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The span only views libFuzzer's buffer; a false result aborts the run.
    if (!FuzzMasse(std::span<const std::uint8_t>(data, size))) std::abort();
    return 0;
}
