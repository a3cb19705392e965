// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Differential: a token reads as a number exactly when the syntax accepts it, and then as exactly
// what strtod gives; read where it lies in the reader's buffer, with bytes behind it, it reads the
// same.
#include "data/leading_real.h"
#include "data/number_syntax.h"
#include "data/real_conversion.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    // A token as the scanner hands it out: at most 64 bytes above 32.
    if (size == 0 || size > 64)
        return 0;
    const std::string token(reinterpret_cast<const char*>(data), size);
    for (const char c : token)
        if (static_cast<unsigned char>(c) <= 32)
            return 0;

    const auto real = tessary::parseReal(token);
    const auto converted = tessary::readReal(token);
    if (real.has_value() != converted.has_value()) {
        std::fprintf(stderr, "%s: syntax %s it, reading %s it\n", token.c_str(), real ? "accepts" : "rejects",
                     converted ? "accepts" : "rejects");
        std::abort();
    }

    // In the buffer a token is followed by a separator and often by more tokens; those the fixed
    // steps may look at must change nothing.
    const std::string buffered = token + " 1.0E0 2.0E0 3.0E0 4.0E0 5.0E0 6.0E0";
    const auto leading = tessary::readLeadingReal(buffered);
    if (leading && leading->length > token.size()) {
        std::fprintf(stderr, "%s: read on past its end\n", token.c_str());
        std::abort();
    }
    const bool wholeToken = leading && leading->length == token.size();
    if (wholeToken
        && (!converted || std::memcmp(&leading->conversion.value, &converted->value, sizeof(double)) != 0
            || leading->conversion.overflow != converted->overflow)) {
        std::fprintf(stderr, "%s: read differently with bytes behind it\n", token.c_str());
        std::abort();
    }
    if (!real)
        return 0;

    // strtod reads no number without digits ("E5", ".E3"); those are 0 by the format's rule.
    double expected;
    if (real->integerDigits.empty() && real->fractionDigits.empty()) {
        expected = real->negative ? -0.0 : 0.0;
    } else {
        char* end = nullptr;
        expected = std::strtod(token.c_str(), &end);
        if (end != token.c_str() + token.size()) {
            std::fprintf(stderr, "%s: strtod stops after %td bytes\n", token.c_str(), end - token.c_str());
            std::abort();
        }
    }
    if (std::memcmp(&expected, &converted->value, sizeof expected) != 0
        || converted->overflow != std::isinf(expected)) {
        std::fprintf(stderr, "%s: %a, strtod %a\n", token.c_str(), converted->value, expected);
        std::abort();
    }
    return 0;
}
