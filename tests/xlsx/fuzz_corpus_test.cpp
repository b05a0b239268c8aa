/*
 * Replays the "xlsx" corpus through two entry points, one taking whole inputs, the other bound to
 * the standard template.
 */
#include <gtest/gtest.h>

#include "platform/xlsx/FuzzXlsx.h"
#include "support/FuzzKorpus.h"

namespace {

TEST(FuzzCorpus, TemplatesKeepTheirInvariants) {
    AfspilKorpus("xlsx", {{"xlsx", FuzzXlsxSkabelon, 8},
                          {"dele", [](std::span<const std::uint8_t> d) { return FuzzXlsxDele(d, ZANTU_STANDARD_SKABELON); },
                           6}});
}

}  // namespace
