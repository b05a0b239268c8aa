#include <gtest/gtest.h>

#include "platform/xlsx/FuzzXlsx.h"
#include "support/FuzzKorpus.h"

namespace {

TEST(FuzzCorpus, TemplatesKeepTheirInvariants) { AfspilKorpus("xlsx", {{"xlsx", FuzzXlsxSkabelon, 5}}); }

}  // namespace
