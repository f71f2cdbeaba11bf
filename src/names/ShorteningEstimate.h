// How many characters of the middle the shortening removes first: the
// excess over the average character width, rounded up. Header only, so that
// the tool's --explain shows the library's own estimate.
#ifndef NUMLET_NAMES_SHORTENINGESTIMATE_H
#define NUMLET_NAMES_SHORTENINGESTIMATE_H

#include "common/ClampToInt.h"

namespace numlet::names {

// The smallest integer not below excess / average; 0 for an average of 0.
constexpr int EstimateCharacters(int excess, int average)
{
    if (average == 0) return 0;
    const long long e = excess;
    const long long a = average;
    long long quotient = e / a;
    if (e % a != 0 && (e < 0) == (a < 0)) ++quotient;
    return ClampToInt(quotient);
}

} // namespace numlet::names

#endif
