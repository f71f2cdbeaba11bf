// Powers of ten as doubles, the same on every platform.
#ifndef NUMLET_NUMERIC_POWEROFTEN_H
#define NUMLET_NUMERIC_POWEROFTEN_H

namespace numlet::numeric {

// The double nearest to 10^k: 0 below the smallest subnormal, infinity past
// the largest double. A correctly rounded pow(10, k), from a table, so that
// range tests and scalings do not depend on the C library's pow.
double PowerOfTen(long long k);

} // namespace numlet::numeric

#endif
