// Differential: any real token the syntax accepts must convert to exactly what strtod gives.
#include "data/decimal_to_double.h"
#include "data/number_syntax.h"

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
    if (!real)
        return 0;
    // strtod reads no number without digits ("E5", ".E3"); those are 0 by the format's rule.
    if (real->integerDigits.empty() && real->fractionDigits.empty())
        return 0;

    const tessary::Conversion converted = tessary::decimalToDouble(*real);
    char* end = nullptr;
    const double expected = std::strtod(token.c_str(), &end);
    if (end != token.c_str() + token.size() || std::memcmp(&expected, &converted.value, sizeof expected) != 0
        || converted.overflow != std::isinf(expected)) {
        std::fprintf(stderr, "%s: %a, strtod %a\n", token.c_str(), converted.value, expected);
        std::abort();
    }
    return 0;
}
