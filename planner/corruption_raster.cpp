#include "planner/corruption_raster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

#include "model/empire_calculation.h"
#include "planner/map_view.h"

namespace {

constexpr int kMaxPercent = 100;
constexpr int kCapPercent = 95;
constexpr std::uint8_t kOffMap = 0xFF; // the band of a pixel off the map: no contour to it

// Which band between the contour steps a percentage falls in.
std::uint8_t Band(int nPercent) {
    std::uint8_t nBand = 0;
    for (int nStep : kContourSteps)
        nBand += nPercent >= nStep ? 1 : 0;
    return nBand;
}

// The colour and band of each percentage, made once.
struct PercentLook {
    std::array<std::uint32_t, kMaxPercent + 1> colour;
    std::array<std::uint8_t, kMaxPercent + 1> band;
};

const PercentLook& Look() {
    static const PercentLook look = [] {
        PercentLook made{};
        for (int n = 0; n <= kMaxPercent; ++n) {
            made.colour[static_cast<std::size_t>(n)] = PercentColour(n);
            made.band[static_cast<std::size_t>(n)] = Band(n);
        }
        return made;
    }();
    return look;
}

// Rounds as the desktop's colour class does, in single precision, for the colours the map
// has always had.
int RoundHalfUp(float d) {
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): the desktop's own rounding, as it is.
    return static_cast<int>(d + 0.5f);
}
// A channel of 16 bits from a fraction, and the 8 bits a pixel keeps of it, rounded.
int Channel16(float dFraction) {
    return RoundHalfUp(dFraction * 65535.0f);
}
std::uint32_t Channel8(int n16) {
    return static_cast<std::uint32_t>((n16 - (n16 >> 8) + 0x80) >> 8);
}

// The pixels a row has on the map: where both positions, worked out from x as
// position = start + x * step, fall within the extent. Each condition holds on one run of
// x, so the span is their overlap; it is estimated and then settled against the very
// test a pixel would get, so that rounding moves no pixel in or out.
std::pair<int, int> SpanOf(const MapRow& row, MapPosition extent, int nWidth) {
    const auto inside = [&](int x) {
        const double p = row.dNwSe + x * row.dStep, q = row.dNeSw - x * row.dStep;
        return p >= 0 && q >= 0 && p < extent.nPosNwSe + 1.0 && q < extent.nPosNeSw + 1.0;
    };
    const double dFrom = std::max(-row.dNwSe, row.dNeSw - (extent.nPosNeSw + 1.0)) / row.dStep;
    const double dTo = std::min(extent.nPosNwSe + 1.0 - row.dNwSe, row.dNeSw) / row.dStep;
    const int nLast = nWidth - 1;
    int nBegin = static_cast<int>(std::clamp(std::ceil(dFrom), 0.0, nLast + 1.0));
    int nEnd = static_cast<int>(std::clamp(std::floor(dTo), -1.0, static_cast<double>(nLast)));
    while (nBegin > 0 && inside(nBegin - 1))
        --nBegin;
    while (nBegin <= nLast && nBegin <= nEnd + 1 && !inside(nBegin))
        ++nBegin;
    if (nBegin > nLast || !inside(nBegin))
        return {0, 0};
    nEnd = std::max(nEnd, nBegin);
    while (nEnd < nLast && inside(nEnd + 1))
        ++nEnd;
    while (!inside(nEnd))
        --nEnd;
    return {nBegin, nEnd + 1};
}

} // namespace

std::uint32_t PercentColour(int nPercent) {
    const double dShare = std::clamp(nPercent, 0, kCapPercent) / static_cast<double>(kCapPercent);
    const int nHue = RoundHalfUp(static_cast<float>((1.0 - dShare) / 3.0) * 36000.0f);
    const float s = static_cast<float>(Channel16(0.6f)) / 65535.0f;
    const float v = static_cast<float>(Channel16(0.95f)) / 65535.0f;
    // The hue's sixth of the circle, and how far into it.
    const float h = nHue == 36000 ? 0.0f : static_cast<float>(nHue) / 6000.0f;
    const int nSixth = static_cast<int>(h);
    const float f = h - static_cast<float>(nSixth);
    const int nMax = Channel16(v), nMin = Channel16(v * (1.0f - s));
    const int nFalling = Channel16(v * (1.0f - s * f));
    const int nRising = Channel16(v * (1.0f - s * (1.0f - f)));
    const std::array<std::array<int, 3>, 6> kChannels = {{
        {nMax, nRising, nMin},
        {nFalling, nMax, nMin},
        {nMin, nMax, nRising},
        {nMin, nFalling, nMax},
        {nRising, nMin, nMax},
        {nMax, nMin, nFalling},
    }};
    const std::array<int, 3>& rgb = kChannels[static_cast<std::size_t>(nSixth)];
    return 0xFF000000u | Channel8(rgb[0]) << 16 | Channel8(rgb[1]) << 8 | Channel8(rgb[2]);
}

std::optional<CorruptionResults> NewCityResultsAt(const EmpireCalculation& calculation,
                                                  const NewCityOutlook& outlook,
                                                  MapPosition position) {
    if (!calculation.IsWorkedOut() || !kPositionRange.Contains(position.nPosNwSe) ||
        !kPositionRange.Contains(position.nPosNeSw))
        return std::nullopt;
    const FoundingOutlook founding(calculation.GetEmpire(), outlook.city);
    return founding.ResultsAt(position.nPosNwSe, position.nPosNeSw);
}

// One pass over the view's pixels. Off the map a row is filled in bulk; on it, each pixel's
// doubled seat distance picks its colour and band from tables made once per pass (the new
// city's results depend on that distance alone), and a contour is drawn where its band
// differs from the pixel to the left or above.
void PaintCorruption(const EmpireCalculation& calculation, const NewCityOutlook& outlook,
                     const MapView& view, PixelBuffer& buffer) {
    const int nWidth = std::max(0, view.Width()), nHeight = std::max(0, view.Height());
    buffer.nWidth = nWidth;
    buffer.nHeight = nHeight;
    buffer.pixels.resize(static_cast<std::size_t>(nWidth) * static_cast<std::size_t>(nHeight));
    if (buffer.pixels.empty())
        return;
    const bool bWorkedOut = calculation.IsWorkedOut();
    std::optional<FoundingOutlook> founding;
    std::vector<std::uint32_t> colourAt;
    std::vector<std::uint8_t> bandAt;
    if (bWorkedOut) {
        founding.emplace(calculation.GetEmpire(), outlook.city);
        const PercentLook& look = Look();
        colourAt.resize(kSeatDistanceCount);
        bandAt.resize(kSeatDistanceCount);
        for (std::size_t v = 0; v < kSeatDistanceCount; ++v) {
            const CorruptionResults& results = founding->ResultsAtTwiceDistance(v);
            const auto nPercent = static_cast<std::size_t>(std::clamp(
                outlook.bDistanceOnly ? results.nDistance : results.nTotal, 0, kMaxPercent));
            colourAt[v] = look.colour[nPercent];
            bandAt[v] = look.band[nPercent];
        }
    }
    std::vector<std::uint8_t> above(static_cast<std::size_t>(nWidth), kOffMap);
    for (int y = 0; y < nHeight; ++y) {
        std::uint32_t* pLine = buffer.pixels.data() + static_cast<std::size_t>(y) * nWidth;
        const MapRow row = view.RowAt(y);
        const auto [nBegin, nEnd] = SpanOf(row, view.Extent(), nWidth);
        std::fill(pLine, pLine + nBegin, kOutsideColour);
        std::fill(pLine + nEnd, pLine + nWidth, kOutsideColour);
        std::fill(above.begin(), above.begin() + nBegin, kOffMap);
        std::fill(above.begin() + nEnd, above.end(), kOffMap);
        if (!bWorkedOut) {
            std::fill(pLine + nBegin, pLine + nEnd, kNoEmpireColour);
            std::fill(above.begin() + nBegin, above.begin() + nEnd, kOffMap);
            continue;
        }
        std::uint8_t nLeft = kOffMap;
        // A position spans several pixels when zoomed in: its colour is looked up once.
        int pLast = -1, qLast = -1;
        std::uint32_t colour = 0;
        std::uint8_t nBand = 0;
        for (int x = nBegin; x < nEnd; ++x) {
            // Inside the span both positions are at least 0, so truncation is their floor.
            const int p = static_cast<int>(row.dNwSe + x * row.dStep);
            const int q = static_cast<int>(row.dNeSw - x * row.dStep);
            if (p != pLast || q != qLast) {
                const auto v = static_cast<std::size_t>(founding->TwiceSeatDistanceAt(p, q));
                colour = colourAt[v];
                nBand = bandAt[v];
                pLast = p;
                qLast = q;
            }
            std::uint8_t& nAbove = above[static_cast<std::size_t>(x)];
            const bool bEdge =
                (nLeft != kOffMap && nLeft != nBand) || (nAbove != kOffMap && nAbove != nBand);
            pLine[x] = bEdge ? kContourColour : colour;
            nAbove = nBand;
            nLeft = nBand;
        }
    }
}
