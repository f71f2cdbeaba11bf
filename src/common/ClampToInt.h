// The one narrowing of wide intermediate results to int: clamped to the
// range of int, never wrapped.
#ifndef NUMLET_COMMON_CLAMPTOINT_H
#define NUMLET_COMMON_CLAMPTOINT_H

#include <algorithm>
#include <climits>

namespace numlet {

constexpr int ClampToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

} // namespace numlet

#endif
