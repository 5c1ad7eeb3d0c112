#include "model/corruption_computation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

// Records the window would refuse still reach this code (a refused map width of 0 is
// stored and copied into the height). The rule for them, the only one there is:
//   - every double-to-int conversion truncates toward zero and saturates at the 32-bit
//     bounds, and NaN becomes 0;
//   - the integer steps run in 64 bits and saturate into the 32-bit fields;
//   - a map whose width and height add up to 0 is infinitely large relative to any
//     distance, so its distance factor is +infinity (and the distance part saturates).
// Inside the accepted ranges none of this changes a single bit of the results.

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

int TruncateToInt(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0)
        return kIntMax;
    if (value <= -2147483649.0)
        return kIntMin;
    return static_cast<int>(value);
}

int SaturateToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, kIntMin, kIntMax));
}

// How each government level changes the distance factor c and the parameters g, e and f
// of the city-count part.
struct LevelRule {
    enum Effect { Keep, Scale, Replace } effect;
    double c;
    double g;
    double e;
    double f;
};

// The multipliers are the six-digit decimals the game uses, not 2/3 and 4/9: results at
// whole-number boundaries depend on it.
constexpr std::array<LevelRule, 5> kLevelRules = {{
    {LevelRule::Keep, 0.0, 1.0, 0.1, 0.25},       // Rampant
    {LevelRule::Scale, 0.666667, 1.0, 0.1, 0.25}, // Problematic
    {LevelRule::Scale, 0.666667, 1.1, 0.1, 0.25}, // Nuisance
    {LevelRule::Scale, 0.444444, 1.1, 0.1, 0.25}, // Minimal
    {LevelRule::Replace, 0.3, 1.2, 0.2, 0.1},     // Communal
}};

std::int64_t CityPart(const CCorruptionRecord& record, std::int64_t r) {
    if (record.m_nGovCorruption == Communal)
        return (std::int64_t{record.m_nTotalCities} / 2 * 20) / r;
    const std::int64_t u = record.m_nCloserCities;
    if (u > r)
        return (u * 100) / r - 50;
    return (u * 50) / r;
}

// One half to the power n, as std::pow(0.5, n) gives it: exact, a power of two. The counts
// that records hold build it from its exponent; the others take the long way.
double HalfToThePower(std::int64_t n) {
    constexpr std::int64_t kExponentBias = 1023;
    constexpr int kMantissaBits = 52;
    if (n >= 0 && n < kExponentBias) {
        const std::uint64_t bits = static_cast<std::uint64_t>(kExponentBias - n) << kMantissaBits;
        double power;
        std::memcpy(&power, &bits, sizeof power);
        return power;
    }
    return std::pow(0.5, static_cast<double>(n));
}

} // namespace

double DistanceFactor(const CCorruptionRecord& record) {
    const int nFar = std::max(record.m_nDistNwSe, record.m_nDistNeSw);
    const int nNear = std::min(record.m_nDistNwSe, record.m_nDistNeSw);
    double x = static_cast<double>(nNear) * 0.5 + static_cast<double>(nFar);
    if (x < 1.0)
        x = 1.0;
    const std::int64_t nSum = std::int64_t{record.m_nMapWidth} + record.m_nMapHeight;
    if (nSum == 0)
        return std::numeric_limits<double>::infinity();
    const double half = static_cast<double>(nSum) * 0.5;
    return x / half * 3.6;
}

namespace {

// Compute and Calculate both expand this, so that Calculate costs no more than a call.
[[gnu::always_inline]] inline CorruptionResults ComputeInline(const CCorruptionRecord& record) {
    double c = DistanceFactor(record);

    if (record.m_nGovCorruption == Catastrophic)
        return {100, record.m_nDistanceCorruption, record.m_nCityCorruption,
                CorruptionResults::PartsKept};
    if (record.m_nGovCorruption < 0 ||
        static_cast<std::size_t>(record.m_nGovCorruption) >= kLevelRules.size())
        return {record.m_nTotalCorruption, record.m_nDistanceCorruption, record.m_nCityCorruption,
                CorruptionResults::Unchanged};
    const LevelRule& rule = kLevelRules[static_cast<std::size_t>(record.m_nGovCorruption)];
    if (rule.effect == LevelRule::Scale)
        c = c * rule.c;
    else if (rule.effect == LevelRule::Replace)
        c = rule.c;
    double g = rule.g;
    const double e = rule.e;
    const double f = rule.f;

    if (record.m_bForbiddenPalace != 0)
        g = e + g;
    if (record.m_bCommercial != 0)
        g = g + 0.25;
    if (record.m_bConnected != 0)
        c = c * 0.85;

    // The WLTK condition counts exactly like one more anti-corruption building.
    const std::int64_t nCount = std::int64_t{record.m_nNumBldgs} + (record.m_bWltk != 0 ? 1 : 0);
    const double n = static_cast<double>(nCount);

    const int nDistance = TruncateToInt(HalfToThePower(nCount) * c * 100.0);

    const double optimal = (n * f + g) * record.m_nMultip * record.m_nOptimalCities * 0.01;
    const std::int64_t r = std::max(TruncateToInt(optimal), 1);

    const int nCities = SaturateToInt(CityPart(record, r));
    const std::int64_t nTotal = std::int64_t{nDistance} + nCities;
    return {SaturateToInt(std::min<std::int64_t>(nTotal, kTotalCap)), nDistance, nCities,
            CorruptionResults::Computed};
}

} // namespace

CorruptionResults Compute(const CCorruptionRecord& record) {
    return ComputeInline(record);
}

void Calculate(CCorruptionRecord& record) {
    const CorruptionResults results = ComputeInline(record);
    // The parts that Compute only passed through are not written back.
    if (results.outcome != CorruptionResults::Computed) {
        record.m_nTotalCorruption = results.nTotal;
        return;
    }
    record.m_nTotalCorruption = results.nTotal;
    record.m_nDistanceCorruption = results.nDistance;
    record.m_nCityCorruption = results.nCities;
}
