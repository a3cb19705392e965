#include "exact_decimal.h"

#include <array>
#include <cstdlib>

namespace tessary {

namespace {

// An unsigned integer of fixed capacity on the stack. The largest numbers compared stay below
// 1,600 bits: at most 63 digits (210 bits) times 5^q for q up to 308 (716 bits), or a 54-bit
// halfway mantissa times 5^386 (897 bits), each then shifted by at most about 1,075 bits to line
// up the powers of two.
class BigUnsigned {
public:
    explicit BigUnsigned(uint64_t value = 0)
    {
        if (value != 0)
            push(value);
    }

    void multiply(uint64_t factor)
    {
        uint64_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            const unsigned __int128 product =
                static_cast<unsigned __int128>(limbs_[i]) * factor + carry;
            limbs_[i] = static_cast<uint64_t>(product);
            carry = static_cast<uint64_t>(product >> 64);
        }
        if (carry != 0)
            push(carry);
    }

    void add(uint64_t addend)
    {
        for (int i = 0; i < size_ && addend != 0; ++i) {
            limbs_[i] += addend;
            addend = limbs_[i] < addend ? 1 : 0;
        }
        if (addend != 0)
            push(addend);
    }

    void multiplyByPowerOfFive(int64_t exponent)
    {
        constexpr uint64_t FiveToThe27 = 7450580596923828125u;  // the largest power of five in 64 bits
        for (; exponent >= 27; exponent -= 27)
            multiply(FiveToThe27);
        uint64_t rest = 1;
        for (; exponent > 0; --exponent)
            rest *= 5;
        multiply(rest);
    }

    void shiftLeft(int64_t bits)
    {
        if (size_ == 0 || bits == 0)
            return;
        const int limbShift = static_cast<int>(bits / 64);
        const int bitShift = static_cast<int>(bits % 64);
        if (size_ + limbShift + 1 > Capacity)
            std::abort();  // beyond the bound above: no token can get here
        if (bitShift != 0) {
            push(0);
            for (int i = size_ - 1; i > 0; --i)
                limbs_[i] = limbs_[i] << bitShift | limbs_[i - 1] >> (64 - bitShift);
            limbs_[0] <<= bitShift;
            if (limbs_[size_ - 1] == 0)
                --size_;
        }
        if (limbShift != 0) {
            for (int i = size_ - 1; i >= 0; --i)
                limbs_[i + limbShift] = limbs_[i];
            for (int i = 0; i < limbShift; ++i)
                limbs_[i] = 0;
            size_ += limbShift;
        }
    }

    friend int compare(const BigUnsigned& a, const BigUnsigned& b)
    {
        if (a.size_ != b.size_)
            return a.size_ < b.size_ ? -1 : 1;
        for (int i = a.size_ - 1; i >= 0; --i) {
            if (a.limbs_[i] != b.limbs_[i])
                return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        }
        return 0;
    }

private:
    static constexpr int Capacity = 40;  // 2,560 bits

    void push(uint64_t limb)
    {
        if (size_ == Capacity)
            std::abort();  // beyond the bound above: no token can get here
        limbs_[size_++] = limb;
    }

    std::array<uint64_t, Capacity> limbs_{};
    int size_ = 0;  // no zero limb on top
};

void appendDigits(BigUnsigned& number, std::string_view digits)
{
    // Nineteen digits at a time: the most that fit one 64-bit multiply-and-add.
    while (!digits.empty()) {
        const std::size_t count = digits.size() < 19 ? digits.size() : 19;
        uint64_t chunk = 0;
        uint64_t scale = 1;
        for (std::size_t i = 0; i < count; ++i) {
            chunk = chunk * 10 + static_cast<uint64_t>(digits[i] - '0');
            scale *= 10;
        }
        number.multiply(scale);
        number.add(chunk);
        digits.remove_prefix(count);
    }
}

constexpr int MantissaBits = 52;
constexpr uint64_t InfinityBits = uint64_t{0x7FF} << MantissaBits;

// Compares digits × 10^exponent with the point halfway between the positive double with pattern
// `bits` and the next one up: (2m + 1) × 2^(k - 1) for the double m × 2^k. Powers of five go to
// the side that keeps both integers, powers of two are lined up by a shift.
int compareWithHalfwayAbove(const BigUnsigned& digits, int64_t exponent, uint64_t bits)
{
    const uint64_t field = bits >> MantissaBits;
    const uint64_t fraction = bits & ((uint64_t{1} << MantissaBits) - 1);
    const uint64_t m = field == 0 ? fraction : fraction | uint64_t{1} << MantissaBits;
    const int64_t k = field == 0 ? -1074 : static_cast<int64_t>(field) - 1075;

    BigUnsigned value = digits;
    BigUnsigned halfway(2 * m + 1);
    int64_t valueTwos = 0;
    int64_t halfwayTwos = k - 1;
    if (exponent >= 0) {
        value.multiplyByPowerOfFive(exponent);
        valueTwos = exponent;
    } else {
        halfway.multiplyByPowerOfFive(-exponent);
        halfwayTwos -= exponent;
    }
    if (valueTwos > halfwayTwos)
        value.shiftLeft(valueTwos - halfwayTwos);
    else
        halfway.shiftLeft(halfwayTwos - valueTwos);
    return compare(value, halfway);
}

}  // namespace

uint64_t nearestDoubleBits(const DecimalReal& real, uint64_t start)
{
    BigUnsigned digits;
    appendDigits(digits, real.integerDigits);
    appendDigits(digits, real.fractionDigits);
    const int64_t exponent = real.writtenExponent - static_cast<int64_t>(real.fractionDigits.size());

    uint64_t bits = start < InfinityBits ? start : InfinityBits;
    // Up while the value lies beyond the halfway point above; a tie goes to the even pattern,
    // which past the largest double is infinity.
    while (bits < InfinityBits) {
        const int order = compareWithHalfwayAbove(digits, exponent, bits);
        if (order < 0)
            break;
        if (order == 0)
            return (bits & 1) != 0 ? bits + 1 : bits;
        ++bits;
    }
    // Down while it lies below the halfway point beneath.
    while (bits > 0) {
        const int order = compareWithHalfwayAbove(digits, exponent, bits - 1);
        if (order > 0)
            break;
        if (order == 0)
            return ((bits - 1) & 1) != 0 ? bits : bits - 1;
        --bits;
    }
    return bits;
}

}  // namespace tessary
