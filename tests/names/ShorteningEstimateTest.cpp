// The shortening's first estimate, which the tool's --explain shows too:
// the excess over the average width, rounded up, clamped to int.
#include "names/ShorteningEstimate.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

namespace {

struct EstimateCase {
    int excess;
    int average;
    int characters;
};

std::ostream& operator<<(std::ostream& os, const EstimateCase& c)
{
    return os << "excess " << c.excess << " average " << c.average << " -> " << c.characters;
}

class ShorteningEstimate : public testing::TestWithParam<EstimateCase> {};

TEST_P(ShorteningEstimate, IsTheExcessOverTheAverageRoundedUp)
{
    const EstimateCase& c = GetParam();
    EXPECT_EQ(numlet::names::EstimateCharacters(c.excess, c.average), c.characters);
}

INSTANTIATE_TEST_SUITE_P(Widths, ShorteningEstimate, testing::Values(
    EstimateCase{0, 10, 0}, EstimateCase{1, 10, 1}, EstimateCase{10, 10, 1},
    EstimateCase{11, 10, 2}, EstimateCase{-5, 10, 0}, EstimateCase{-15, 10, -1},
    EstimateCase{-11, -10, 2}, EstimateCase{11, -10, -1}, EstimateCase{40, 0, 0},
    EstimateCase{INT_MAX, 1, INT_MAX}, EstimateCase{INT_MAX, 2, INT_MAX / 2 + 1},
    // The one quotient beyond int: clamped, not wrapped.
    EstimateCase{INT_MIN, -1, INT_MAX}, EstimateCase{INT_MIN, 1, INT_MIN}));

} // namespace
