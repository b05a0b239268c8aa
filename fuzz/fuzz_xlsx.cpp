// libFuzzer driver of FuzzXlsxDele on the shipped template.
#include <cstdlib>

#include "platform/xlsx/FuzzXlsx.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!FuzzXlsxDele(std::span<const std::uint8_t>(data, size), ZANTU_STANDARD_SKABELON)) std::abort();
    return 0;
}
