#include "number_syntax.h"

#include <bit>
#include <cstring>

namespace tessary {

namespace {

inline bool isDigit(char c)
{
    return static_cast<unsigned char>(c - '0') < 10;
}

inline int hexDigitValue(char c)
{
    if (isDigit(c))
        return c - '0';
    const char lower = static_cast<char>(c | 0x20);
    if (lower >= 'a' && lower <= 'f')
        return lower - 'a' + 10;
    return -1;
}

std::optional<int32_t> parseHexadecimal(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    uint32_t value = 0;
    int significant = 0;
    for (const char c : digits) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        if (value == 0 && digit == 0)
            continue;
        if (++significant > 8)
            return std::nullopt;
        value = value << 4 | static_cast<uint32_t>(digit);
    }
    return static_cast<int32_t>(value);
}

// Exponents are saturated here: a real token has at most 63 digits, so once the written exponent
// passes this bound, any nonzero value is far beyond the double range either way.
constexpr int64_t ExponentSaturation = 1'000'000'000;

// Up to eight ASCII digits at once, read as a little-endian word.
inline uint64_t loadEight(const char* p)
{
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// How many of the eight bytes at p, from the first on, are digits. A byte is one when its high
// nibble is 3 and adding 6 keeps it so; the sum can carry into the next byte only from a byte
// that is no digit, so every byte up to the first non-digit is judged right.
inline int leadingDigitCount(const char* p)
{
    const uint64_t word = loadEight(p);
    const uint64_t notDigits =
        ((word & 0xF0F0F0F0F0F0F0F0) | (((word + 0x0606060606060606) & 0xF0F0F0F0F0F0F0F0) >> 4))
        ^ 0x3333333333333333;
    return notDigits == 0 ? 8 : std::countr_zero(notDigits) / 8;
}

constexpr uint64_t PowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// The value of the first `count` (0..8) bytes at p, all digits: they move to the end of the word
// behind '0' bytes, and then pairs, quadruples and the eight are combined by multiplications that
// keep each partial sum in its own lane.
inline uint64_t leadingDigitsValue(const char* p, int count)
{
    if (count == 0)
        return 0;
    uint64_t word = loadEight(p);
    if (count < 8)
        word = word << (8 * (8 - count)) | 0x3030303030303030 >> (8 * count);
    word -= 0x3030303030303030;
    word = word * 10 + (word >> 8);
    constexpr uint64_t Mask = 0x000000FF000000FF;
    constexpr uint64_t Hundred = 100 + (uint64_t{1000000} << 32);
    constexpr uint64_t TenThousand = 1 + (uint64_t{10000} << 32);
    return (((word & Mask) * Hundred) + (((word >> 16) & Mask) * TenThousand)) >> 32;
}

// More than 19 digits: keeps the first 19 after the leading zeros, and counts the others into the
// exponent, noting whether any of them is nonzero.
void gatherLongSignificand(DecimalReal& real)
{
    uint64_t significand = 0;
    int kept = 0;
    int64_t dropped = 0;
    bool truncated = false;
    for (const std::string_view run : {real.integerDigits, real.fractionDigits}) {
        for (const char c : run) {
            const int digit = c - '0';
            if (kept == DecimalReal::MaxSignificantDigits) {
                ++dropped;
                truncated |= digit != 0;
            } else if (kept != 0 || digit != 0) {
                significand = significand * 10 + static_cast<uint64_t>(digit);
                ++kept;
            }
        }
    }
    real.significand = significand;
    real.exponent += dropped;
    real.truncated = truncated;
}

}  // namespace

std::optional<int32_t> parseInteger(std::string_view token)
{
    if (!token.empty() && token.front() == '$')
        return parseHexadecimal(token.substr(1));

    bool negative = false;
    if (!token.empty() && (token.front() == '+' || token.front() == '-')) {
        negative = token.front() == '-';
        token.remove_prefix(1);
    }
    if (token.empty())
        return std::nullopt;
    // The magnitude stops growing past 2^31, so 31 more digits cannot overflow it.
    constexpr int64_t Limit = int64_t{1} << 31;
    int64_t magnitude = 0;
    for (const char c : token) {
        if (!isDigit(c))
            return std::nullopt;
        if (magnitude <= Limit)
            magnitude = magnitude * 10 + (c - '0');
    }
    if (magnitude > (negative ? Limit : Limit - 1))
        return std::nullopt;
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

std::optional<DecimalReal> parseReal(std::string_view token)
{
    DecimalReal real;
    const char* p = token.data();
    const char* const end = p + token.size();

    if (p != end && (*p == '+' || *p == '-')) {
        real.negative = *p == '-';
        ++p;
    }

    // All digits go into one 64-bit word, which may wrap; when there are more than 19 after the
    // leading zeros, the significand is gathered again properly (significandOf).
    uint64_t digits = 0;
    const char* const integerBegin = p;
    while (p != end && isDigit(*p))
        digits = digits * 10 + static_cast<uint64_t>(*p++ - '0');
    real.integerDigits = {integerBegin, static_cast<std::size_t>(p - integerBegin)};

    if (p != end && *p == '.') {
        ++p;
        const char* const fractionBegin = p;
        if constexpr (std::endian::native == std::endian::little) {
            while (end - p >= 8) {
                const int count = leadingDigitCount(p);
                digits = digits * PowersOfTen[count] + leadingDigitsValue(p, count);
                p += count;
                if (count < 8)
                    break;
            }
        }
        while (p != end && isDigit(*p))
            digits = digits * 10 + static_cast<uint64_t>(*p++ - '0');
        real.fractionDigits = {fractionBegin, static_cast<std::size_t>(p - fractionBegin)};
        if (p == end && real.fractionDigits.empty())
            return std::nullopt;  // "5." and "."
    }
    const bool sawDigits = !real.integerDigits.empty() || !real.fractionDigits.empty();

    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        if (p == end)
            return std::nullopt;
        int64_t exponent = 0;
        while (p != end && isDigit(*p)) {
            if (exponent < ExponentSaturation)
                exponent = exponent * 10 + (*p - '0');
            ++p;
        }
        if (p != end)
            return std::nullopt;
        real.writtenExponent = negativeExponent ? -exponent : exponent;
        // Both digit runs may be empty in front of an exponent: the number is then 0.
    } else if (p != end || !sawDigits) {
        return std::nullopt;
    }

    real.significand = digits;
    real.exponent = real.writtenExponent - static_cast<int64_t>(real.fractionDigits.size());
    if (real.integerDigits.size() + real.fractionDigits.size() > DecimalReal::MaxSignificantDigits)
        gatherLongSignificand(real);
    return real;
}

}  // namespace tessary
