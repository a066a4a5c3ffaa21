// Inputs found by fuzzing, kept as ordinary tests.
#include <gtest/gtest.h>

#include "kernel/telescope_protocol.h"

namespace nocta {
namespace {

TEST(FuzzRegression, DateTimeTextWithAnExponentInTheYear) {
    // "24E8" in the year field read as 2.4e9, beyond the integer range.
    std::string text(
        "\x15$GP8\0\0\0\x0f"
        "324E8",
        14);
    std::string later = AddToDateTime(text, 1, 2, 3, 4);
    EXPECT_EQ(later.size(), 14u);
    EXPECT_EQ(SubtractFromDateTime(text, 1, 2, 3, 4).size(), 14u);
}

}  // namespace
}  // namespace nocta
