#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <compare>
#include <cstdint>
#include <stdexcept>
#include <vector>

// Exact binary arithmetic for checking the area and centroid sums without the 80-bit type: a
// value is ±magnitude·2^exponent with an unbounded integer magnitude, every operation is exact,
// and rounding to a number of significant bits (64 for the extended type, 53 for double) is an
// explicit step, to nearest with ties to even.
namespace linderia::test::exact {

// __extension__ keeps pedantic builds from warning about the non-standard 128-bit type, which
// dividedBy needs for its running remainder.
__extension__ typedef unsigned __int128 Wide;

// Limbs are stored lowest first and the top limb is never zero, so zero is the empty vector.
// bitLength and the ordering depend on this, and operations that can leave zero limbs on top call
// trim.
class Natural {
public:
    Natural() = default;
    explicit Natural(std::uint64_t v)
    {
        while (v != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(v));
            v >>= 32;
        }
    }

    bool isZero() const { return limbs_.empty(); }

    int bitLength() const
    {
        if (limbs_.empty())
            return 0;
        // For 2^32 the limbs are {0, 1}, which gives 32 · 1 + 1 = 33 bits.
        return static_cast<int>(32 * (limbs_.size() - 1)) + std::bit_width(limbs_.back());
    }

    bool bit(int n) const
    {
        const auto limb = static_cast<std::size_t>(n / 32);
        return limb < limbs_.size() && ((limbs_[limb] >> (n % 32)) & 1u) != 0;
    }

    // True when a bit below position n is set.
    bool anyBelow(int n) const
    {
        for (int k = 0; k < n; ++k)
            if (bit(k))
                return true;
        return false;
    }

    std::uint64_t toU64() const
    {
        if (bitLength() > 64)
            throw std::logic_error("Natural::toU64: too large");
        std::uint64_t v = 0;
        for (std::size_t k = limbs_.size(); k-- > 0;)
            v = (v << 32) | limbs_[k];
        return v;
    }

    Natural shiftedLeft(int n) const
    {
        Natural r;
        // Without this return, a shift of zero by 32 or more would leave zero limbs and break the
        // rule that zero is empty.
        if (isZero())
            return r;
        const auto whole = static_cast<std::size_t>(n / 32);
        const int part = n % 32;
        r.limbs_.assign(whole, 0);
        std::uint32_t carry = 0;
        for (const std::uint32_t limb : limbs_) {
            // A shift by whole limbs is handled apart because shifting a 32-bit limb right by 32
            // is undefined.
            r.limbs_.push_back(part == 0 ? limb : (limb << part) | carry);
            carry = part == 0 ? 0 : limb >> (32 - part);
        }
        if (carry != 0)
            r.limbs_.push_back(carry);
        return r;
    }

    Natural shiftedRight(int n) const
    {
        Natural r;
        const auto whole = static_cast<std::size_t>(n / 32);
        const int part = n % 32;
        for (std::size_t k = whole; k < limbs_.size(); ++k) {
            std::uint32_t v = limbs_[k] >> part;
            if (part != 0 && k + 1 < limbs_.size())
                v |= limbs_[k + 1] << (32 - part);
            r.limbs_.push_back(v);
        }
        r.trim();
        return r;
    }

    friend Natural operator+(const Natural& a, const Natural& b)
    {
        Natural r;
        std::uint64_t carry = 0;
        for (std::size_t k = 0; k < std::max(a.limbs_.size(), b.limbs_.size()); ++k) {
            carry += std::uint64_t{a.limb(k)} + b.limb(k);
            r.limbs_.push_back(static_cast<std::uint32_t>(carry));
            carry >>= 32;
        }
        if (carry != 0)
            r.limbs_.push_back(static_cast<std::uint32_t>(carry));
        return r;
    }

    // a − b for a ≥ b.
    friend Natural operator-(const Natural& a, const Natural& b)
    {
        Natural r;
        std::int64_t borrow = 0;
        for (std::size_t k = 0; k < a.limbs_.size(); ++k) {
            // Subtracting 1 from {0, 1} gives -1 in the low limb, stored as 2^32 - 1 with a
            // borrow. The upper limb becomes 0 and trim removes it.
            std::int64_t v = std::int64_t{a.limb(k)} - b.limb(k) - borrow;
            borrow = v < 0 ? 1 : 0;
            if (v < 0)
                v += std::int64_t{1} << 32;
            r.limbs_.push_back(static_cast<std::uint32_t>(v));
        }
        r.trim();
        return r;
    }

    friend Natural operator*(const Natural& a, const Natural& b)
    {
        Natural r;
        if (a.isZero() || b.isZero())
            return r;
        r.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
        for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
            std::uint64_t carry = 0;
            for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
                // This cannot overflow: (2^32 - 1)^2 plus two more terms of at most 2^32 - 1 is
                // exactly 2^64 - 1.
                carry += std::uint64_t{a.limbs_[i]} * b.limbs_[j] + r.limbs_[i + j];
                r.limbs_[i + j] = static_cast<std::uint32_t>(carry);
                carry >>= 32;
            }
            // Assigning is enough, because earlier rows ended one limb lower and this one is still
            // zero.
            r.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
        }
        r.trim();
        return r;
    }

    // The quotient by a nonzero divisor below 2^64; `remainderIsZero` tells whether it was exact.
    Natural dividedBy(std::uint64_t divisor, bool& remainderIsZero) const
    {
        Natural q;
        q.limbs_.assign(limbs_.size(), 0);
        Wide rest = 0;
        for (std::size_t k = limbs_.size(); k-- > 0;) {
            // The remainder is below the divisor, so this stays under 2^96 and the next quotient
            // digit fits in 32 bits.
            rest = (rest << 32) | limbs_[k];
            q.limbs_[k] = static_cast<std::uint32_t>(rest / divisor);
            rest %= divisor;
        }
        q.trim();
        remainderIsZero = rest == 0;
        return q;
    }

    friend std::strong_ordering operator<=>(const Natural& a, const Natural& b)
    {
        // More limbs means a larger number only because the top limb is never zero.
        if (a.limbs_.size() != b.limbs_.size())
            return a.limbs_.size() <=> b.limbs_.size();
        for (std::size_t k = a.limbs_.size(); k-- > 0;)
            if (a.limbs_[k] != b.limbs_[k])
                return a.limbs_[k] <=> b.limbs_[k];
        return std::strong_ordering::equal;
    }
    friend bool operator==(const Natural& a, const Natural& b) = default;

private:
    std::vector<std::uint32_t> limbs_;

    std::uint32_t limb(std::size_t k) const { return k < limbs_.size() ? limbs_[k] : 0; }
    void trim()
    {
        while (!limbs_.empty() && limbs_.back() == 0)
            limbs_.pop_back();
    }
};

// The form is not unique: 1 · 2^1 and 2 · 2^0 are the same number, so compare through operator>
// and not field by field.
struct Value {
    bool negative = false;
    Natural magnitude;
    int exponent = 0;  // value = ±magnitude · 2^exponent
};

inline Value fromDouble(double d)
{
    Value v;
    if (d == 0)
        return v;
    int e = 0;
    const double m = std::frexp(std::fabs(d), &e);  // m in [0.5, 1)
    v.negative = d < 0;
    // Scaling by 2^53 gives an integer for a finite double. For 1.0, frexp returns 0.5 and e = 1,
    // so the magnitude is 2^52 and the exponent -52.
    v.magnitude = Natural(static_cast<std::uint64_t>(std::ldexp(m, 53)));
    v.exponent = e - 53;
    return v;
}

// A value already rounded to at most 53 bits, back to double (normal range only).
inline double toDouble(const Value& v)
{
    const auto m = static_cast<double>(v.magnitude.toU64());
    const double d = std::ldexp(m, v.exponent);
    return v.negative ? -d : d;
}

inline Value operator*(const Value& a, const Value& b)
{
    return Value{a.negative != b.negative, a.magnitude * b.magnitude, a.exponent + b.exponent};
}

inline Value negated(Value v)
{
    v.negative = !v.negative && !v.magnitude.isZero();
    return v;
}

inline Value operator+(const Value& a, const Value& b)
{
    if (a.magnitude.isZero())
        return b;
    if (b.magnitude.isZero())
        return a;
    // Aligning to the smaller exponent makes both shifts left shifts, so no bit is lost.
    const int e = std::min(a.exponent, b.exponent);
    const Natural ma = a.magnitude.shiftedLeft(a.exponent - e);
    const Natural mb = b.magnitude.shiftedLeft(b.exponent - e);
    if (a.negative == b.negative)
        return Value{a.negative, ma + mb, e};
    // Equal magnitudes of opposite sign give a zero that is not negative.
    if (ma >= mb)
        return Value{a.negative && ma != mb, ma - mb, e};
    return Value{b.negative, mb - ma, e};
}

inline Value operator-(const Value& a, const Value& b)
{
    return a + negated(b);
}

inline bool operator>(const Value& a, const Value& b)
{
    const Value d = a - b;
    return !d.negative && !d.magnitude.isZero();
}

// Rounds to `bits` significant bits, to nearest with ties to even; `sticky` says that nonzero
// bits below the magnitude were already cut off.
inline Value rounded(const Value& v, int bits, bool sticky = false)
{
    const int length = v.magnitude.bitLength();
    if (length <= bits) {
        // With no bit to cut off, the half bit is unknown and the rounding could not be decided.
        if (sticky)
            throw std::logic_error("rounded: sticky bits need a longer magnitude");
        return v;
    }
    const int shift = length - bits;
    Natural q = v.magnitude.shiftedRight(shift);
    const bool half = v.magnitude.bit(shift - 1);
    const bool below = sticky || v.magnitude.anyBelow(shift - 1);
    // Rounding 1011 to three bits gives q = 101 with half set and nothing below. q is odd, so the
    // tie goes up to 110. If q is all ones the carry makes it one bit longer, but it is then a
    // power of two.
    if (half && (below || q.bit(0)))
        q = q + Natural(1);
    return Value{v.negative, q, v.exponent + shift};
}

// Only the significand width is applied; the exponent range of the type is not modelled.
inline Value toExtended(const Value& v) { return rounded(v, 64); }
inline Value toDoublePrecision(const Value& v) { return rounded(v, 53); }

// a / b rounded to `bits` significant bits, for a divisor of at most 64 bits.
inline Value dividedRounded(const Value& a, const Value& b, int bits)
{
    // For a nonzero dividend this scale leaves at least bits + 3 quotient bits, so rounded always
    // has bits to drop when the sticky flag is set. The divisor must not be zero.
    const int scale = bits + 2 + b.magnitude.bitLength();
    bool exact = true;
    const Natural q = a.magnitude.shiftedLeft(scale).dividedBy(b.magnitude.toU64(), exact);
    const Value quotient{a.negative != b.negative, q, a.exponent - scale - b.exponent};
    return rounded(quotient, bits, !exact);
}

}  // namespace linderia::test::exact
