// libFuzzer driver of FuzzXlsxSkabelon.
#include <cstdlib>

#include "platform/xlsx/FuzzXlsx.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!FuzzXlsxSkabelon(std::span<const std::uint8_t>(data, size))) std::abort();
    return 0;
}
