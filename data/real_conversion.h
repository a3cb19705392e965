// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The value of a real token: the nearest double (ties to even) to what the token says by the
// syntax of parseReal. fast_float converts; our syntax has the last word on what is a number.
#pragma once

#include <optional>
#include <string_view>

namespace tessary {

struct Conversion {
    double value;   // ±infinity when overflow is set
    bool overflow;  // the nearest double is infinite: the magnitude is beyond the largest finite one
};

// Nothing for a token that parseReal rejects. A magnitude too small for a normal double becomes a
// subnormal or ±0.0; digit runs that are both empty make ±0.0. Allocates nothing.
std::optional<Conversion> readReal(std::string_view token);

}  // namespace tessary
