// Test entry: each test process works in a scratch folder of its own.
#include <gtest/gtest.h>

#include "support/EgenMappe.h"

int main(int argc, char** argv) {
    EgenMappe mappe;
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    mappe.Afslut(rc);
    return rc;
}
