// The slow, exact end of the decimal-to-binary conversion: big-integer comparisons settle the
// rare values that the 128-bit product cannot (digits left out of the 64-bit significand whose
// two bounds round apart, or the product's one doubtful pattern).
#pragma once

#include "number_syntax.h"

#include <cstdint>

namespace tessary {

// The bit pattern of the positive double nearest to |real| (ties to even), or of infinity when
// that is beyond the largest finite double. `start` is a bit pattern near the answer (one or two
// steps away at most in practice; any start gives the right answer, only slower). Expects the
// value's decimal exponent within the range where the 64-bit significand does not already decide,
// and at most 63 digits, as a real token of the text has. Allocates nothing.
uint64_t nearestDoubleBits(const DecimalReal& real, uint64_t start);

}  // namespace tessary
