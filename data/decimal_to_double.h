// Turns a decimal real, as gathered by the syntax stage, into the nearest double (ties to even).
#pragma once

#include "number_syntax.h"

namespace tessary {

struct Conversion {
    double value;   // ±infinity when overflow is set
    bool overflow;  // the nearest double is infinite: the magnitude is beyond the largest finite one
};

// Exact for every input: a value too small for a normal double becomes a subnormal or ±0.0.
// Allocates nothing.
Conversion decimalToDouble(const DecimalReal& real);

}  // namespace tessary
