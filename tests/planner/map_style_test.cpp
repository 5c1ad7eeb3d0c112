// The rules the map's style keeps, which both the desktop's map and the page draw from: the
// selection's ring clear of every marker, every swatch holding its marker and ring, the seats
// drawn over the cities, and the names readable over any colour of the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "planner/corruption_raster.h"
#include "planner/map_style.h"
#include "planner/map_text.h"

namespace {

constexpr std::array<Seat, 3> kSeats = {Seat::None, Seat::Capital, Seat::ForbiddenPalace};

// How far a marker's outline reaches from its centre at most, the outline's pen included.
double FarthestReach(Seat seat) {
    double dFarthest = MarkerStyleOf(seat).dSize;
    for (const MapPoint& corner : MarkerCorners(seat))
        dFarthest = std::max(dFarthest, std::hypot(corner.x, corner.y));
    return dFarthest + kMapStyle.dOutlineWidth / 2;
}

// Relative luminance and contrast ratio as WCAG defines them.
double Luminance(std::uint32_t rgb) {
    const auto linear = [](std::uint32_t channel) {
        const double c = (channel & 0xFF) / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(rgb >> 16) + 0.7152 * linear(rgb >> 8) + 0.0722 * linear(rgb);
}

double Contrast(std::uint32_t a, std::uint32_t b) {
    const double dA = Luminance(a), dB = Luminance(b);
    return (std::max(dA, dB) + 0.05) / (std::min(dA, dB) + 0.05);
}

// A translucent colour laid over an opaque one.
std::uint32_t Over(std::uint32_t top, std::uint32_t ground) {
    const double dAlpha = (top >> 24) / 255.0;
    std::uint32_t mixed = 0xFF000000;
    for (int nShift : {0, 8, 16}) {
        const double dTop = (top >> nShift) & 0xFF, dGround = (ground >> nShift) & 0xFF;
        mixed |= static_cast<std::uint32_t>(std::lround(dTop * dAlpha + dGround * (1 - dAlpha)))
                 << nShift;
    }
    return mixed;
}

TEST(MapStyle, SelectionRingLiesOutsideEveryMarkerAndInsideItsSwatch) {
    const double dHalfPen = kMapStyle.ring.dWidth / 2;
    for (const Seat seat : kSeats) {
        SCOPED_TRACE(static_cast<int>(seat));
        EXPECT_GT(SelectionRingRadius(seat) - dHalfPen, FarthestReach(seat));
        EXPECT_LE(FarthestReach(seat), kMapStyle.legend.nSwatch / 2.0);
    }
    for (const MapMarkerRow& row : MapMarkerLegend()) {
        if (row.bSelected) {
            EXPECT_LE(SelectionRingRadius(row.seat) + dHalfPen, kMapStyle.legend.nSwatch / 2.0);
        }
    }
}

TEST(MapStyle, SeatsAreDrawnOverCitiesAndTheCapitalOverAll) {
    const int nCity = MarkerStyleOf(Seat::None).nLayer;
    const int nPalace = MarkerStyleOf(Seat::ForbiddenPalace).nLayer;
    const int nCapital = MarkerStyleOf(Seat::Capital).nLayer;
    EXPECT_LT(nCity, nPalace);
    EXPECT_LT(nPalace, nCapital);
}

TEST(MapStyle, MarkersAreAStarASquareAndADot) {
    const std::vector<MapPoint> star = MarkerCorners(Seat::Capital);
    const MarkerStyle& capital = MarkerStyleOf(Seat::Capital);
    ASSERT_EQ(star.size(), static_cast<std::size_t>(2 * capital.nPoints));
    // North up: the first point straight above the centre, then inner and outer corners by turns.
    EXPECT_NEAR(star[0].x, 0, 1e-9);
    EXPECT_NEAR(star[0].y, -capital.dSize, 1e-9);
    for (std::size_t k = 0; k < star.size(); ++k)
        EXPECT_NEAR(std::hypot(star[k].x, star[k].y), k % 2 ? capital.dInner : capital.dSize, 1e-9);
    const double dHalf = MarkerStyleOf(Seat::ForbiddenPalace).dSize;
    const std::vector<MapPoint> square = MarkerCorners(Seat::ForbiddenPalace);
    ASSERT_EQ(square.size(), 4u);
    for (const MapPoint& corner : square) {
        EXPECT_EQ(std::abs(corner.x), dHalf);
        EXPECT_EQ(std::abs(corner.y), dHalf);
    }
    EXPECT_TRUE(MarkerCorners(Seat::None).empty());
}

// A name is drawn in its ink over its halo, which lies over the map: over every colour the
// map can have, the text keeps a contrast of 4.5:1.
TEST(MapStyle, NamesKeepTheirContrastOverEveryColourOfTheMap) {
    std::vector<std::uint32_t> grounds = {kContourColour, kOutsideColour};
    for (int n = 0; n <= 100; ++n)
        grounds.push_back(PercentColour(n));
    for (const std::uint32_t ground : grounds) {
        const std::uint32_t halo = Over(kMapStyle.label.halo, ground);
        for (const std::uint32_t ink : {kMapStyle.label.ink, kMapStyle.label.seatInk})
            EXPECT_GE(Contrast(ink, halo), 4.5) << std::hex << ground;
    }
}

} // namespace
