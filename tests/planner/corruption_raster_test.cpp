// The corruption map's colours with no window: each pixel against what the model says a city
// founded at the position under it would have, contours where the bands meet, and the
// background off the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/empire_calculation.h"
#include "planner/corruption_raster.h"
#include "planner/map_view.h"
#include "tests/model/city_at.h"

namespace {

// A capital, a Forbidden Palace across the map and a few cities, on a map 60 by 40.
Empire SmallEmpire() {
    Empire empire;
    empire.settings.m_nMapWidth = 60;
    empire.settings.m_nMapHeight = 40;
    empire.cities = {City(10, 10, Seat::Capital), City(50, 30, Seat::ForbiddenPalace), City(12, 11),
                     City(30, 5), City(5, 35)};
    return empire;
}

MapView View(int nWidth, int nHeight, const Empire& empire) {
    MapView view;
    view.SetExtent(MapExtentOf(empire));
    view.SetViewSize(nWidth, nHeight);
    return view;
}

int Band(int nPercent) {
    return static_cast<int>(std::count_if(kContourSteps.begin(), kContourSteps.end(),
                                          [&](int nStep) { return nPercent >= nStep; }));
}

// What the model gives the new city at the position under a pixel's centre, if any.
struct Expected {
    const MapView& view;
    const FoundingOutlook& outlook;
    bool bDistanceOnly;

    std::optional<int> PercentAt(int x, int y) const {
        const auto position = view.PositionAt({x + 0.5, y + 0.5});
        if (!position)
            return std::nullopt;
        const CorruptionResults& results =
            outlook.ResultsAt(position->nPosNwSe, position->nPosNeSw);
        return std::clamp(bDistanceOnly ? results.nDistance : results.nTotal, 0, 100);
    }
};

// Every pixel: the background off the map; on it, a contour exactly where its band differs
// from the band of the pixel to the left or above (off the map neither counts), and otherwise
// the colour of its percentage. Counts the contours and the pixels on and off the map.
struct Tally {
    int nOff = 0, nOn = 0, nContours = 0;
};

Tally CheckPixels(const PixelBuffer& buffer, const Expected& expected) {
    Tally tally;
    for (int y = 0; y < buffer.nHeight; ++y) {
        for (int x = 0; x < buffer.nWidth; ++x) {
            SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
            const std::uint32_t colour = buffer.At(x, y);
            const std::optional<int> percent = expected.PercentAt(x, y);
            if (!percent) {
                EXPECT_EQ(colour, kOutsideColour);
                ++tally.nOff;
                continue;
            }
            ++tally.nOn;
            const auto differs = [&](int xOther, int yOther) {
                if (xOther < 0 || yOther < 0)
                    return false;
                const std::optional<int> other = expected.PercentAt(xOther, yOther);
                return other && Band(*other) != Band(*percent);
            };
            const bool bContour = differs(x - 1, y) || differs(x, y - 1);
            EXPECT_EQ(colour, bContour ? kContourColour : PercentColour(*percent));
            tally.nContours += bContour ? 1 : 0;
        }
    }
    return tally;
}

struct RasterCase {
    std::string name;
    int nWidth, nHeight;
    double dZoom; // about the position 3, 3, so that the map's corner stays in sight
    NewCityOutlook outlook;
};

TEST(CorruptionRasterTest, EachPixelShowsWhatANewCityWouldHaveAtItsPosition) {
    EmpireCity builder; // a new city with a building, celebrating: far less corruption
    builder.nBuildings = 1;
    builder.bWltk = 1;
    const std::vector<RasterCase> cases = {
        {"fitted", 640, 560, 1, {}},
        {"small and flat", 301, 97, 1, {}},
        {"zoomed past the edges", 400, 300, 9, {}},
        {"distance part", 400, 300, 2.5, {{}, true}},
        {"a new city of its own", 640, 560, 1, {builder, false}},
    };
    const Empire empire = SmallEmpire();
    const EmpireCalculation calculation(empire);
    ASSERT_TRUE(calculation.IsWorkedOut());
    for (const RasterCase& c : cases) {
        SCOPED_TRACE(c.name);
        MapView view = View(c.nWidth, c.nHeight, empire);
        view.ZoomBy(c.dZoom, view.PointOf(3, 3));
        PixelBuffer buffer;
        PaintCorruption(calculation, c.outlook, view, buffer);
        ASSERT_EQ(buffer.nWidth, c.nWidth);
        ASSERT_EQ(buffer.nHeight, c.nHeight);
        ASSERT_EQ(buffer.pixels.size(), static_cast<std::size_t>(c.nWidth * c.nHeight));
        const FoundingOutlook outlook(empire, c.outlook.city);
        const Tally tally = CheckPixels(buffer, {view, outlook, c.outlook.bDistanceOnly});
        EXPECT_GT(tally.nOn, 0);
        EXPECT_GT(tally.nOff, 0);
        EXPECT_GT(tally.nContours, 0);
    }
}

// The readout under the pointer says what the city would have once founded there, the empire
// worked out with it, and it is what the map colours at that position; out of range, or
// with nothing worked out, it says nothing.
TEST(CorruptionRasterTest, NewCityResultsAreTheFoundedCitysAndTheMapsColour) {
    EmpireCity builder;
    builder.nBuildings = 2;
    builder.bConnected = 0;
    const Empire empire = SmallEmpire();
    const EmpireCalculation calculation(empire);
    const MapView view = View(640, 560, empire);
    for (const NewCityOutlook& outlook : {NewCityOutlook{}, NewCityOutlook{builder, true}}) {
        PixelBuffer buffer;
        PaintCorruption(calculation, outlook, view, buffer);
        for (const MapPosition at : {MapPosition{0, 0}, {11, 10}, {33, 20}, {59, 39}, {48, 29}}) {
            SCOPED_TRACE(std::to_string(at.nPosNwSe) + ", " + std::to_string(at.nPosNeSw));
            const std::optional<CorruptionResults> results =
                NewCityResultsAt(calculation, outlook, at);
            ASSERT_TRUE(results.has_value());
            Empire founded = empire;
            EmpireCity city = outlook.city;
            city.nPosNwSe = at.nPosNwSe;
            city.nPosNeSw = at.nPosNeSw;
            founded.cities.push_back(city);
            EXPECT_EQ(*results, EmpireCalculation(founded).Standings().back().results);
            const MapPoint point = view.PointOf(at.nPosNwSe, at.nPosNeSw);
            const std::uint32_t pixel =
                buffer.At(static_cast<int>(point.x), static_cast<int>(point.y));
            if (pixel != kContourColour) {
                EXPECT_EQ(pixel, PercentColour(outlook.bDistanceOnly ? results->nDistance
                                                                     : results->nTotal));
            }
        }
    }
    EXPECT_FALSE(NewCityResultsAt(calculation, {}, {1001, 0}).has_value());
    EXPECT_FALSE(NewCityResultsAt(calculation, {}, {0, -1}).has_value());
    Empire headless = empire;
    headless.cities[0].seat = Seat::None;
    EXPECT_FALSE(NewCityResultsAt(EmpireCalculation(headless), {}, {5, 5}).has_value());
}

// Moving the palace changes the colours around where it went and where it was, and nowhere
// near the capital; the new picture is the new empire's, pixel for pixel.
TEST(CorruptionRasterTest, MovedPalaceRepaintsWhatItChanges) {
    Empire empire = SmallEmpire();
    EmpireCalculation calculation(empire);
    const MapView view = View(640, 560, empire);
    PixelBuffer before;
    PaintCorruption(calculation, {}, view, before);
    calculation.MoveCity(1, 50, 5);
    PixelBuffer after;
    PaintCorruption(calculation, {}, view, after);

    const auto pixelAt = [&](const PixelBuffer& buffer, int p, int q) {
        const MapPoint point = view.PointOf(p, q);
        return buffer.At(static_cast<int>(point.x), static_cast<int>(point.y));
    };
    EXPECT_NE(pixelAt(before, 50, 5), pixelAt(after, 50, 5));
    EXPECT_NE(pixelAt(before, 50, 30), pixelAt(after, 50, 30));
    EXPECT_EQ(pixelAt(before, 11, 9), pixelAt(after, 11, 9));
    EXPECT_NE(before.pixels, after.pixels);

    empire.cities[1] = City(50, 5, Seat::ForbiddenPalace);
    const FoundingOutlook outlook(empire);
    CheckPixels(after, {view, outlook, false});
}

// With no capital nothing can be worked out: the map is grey, the background as ever.
TEST(CorruptionRasterTest, EmpireNotWorkedOutLeavesTheMapGrey) {
    Empire empire = SmallEmpire();
    empire.cities[0].seat = Seat::None;
    const EmpireCalculation calculation(empire);
    ASSERT_FALSE(calculation.IsWorkedOut());
    const MapView view = View(300, 200, empire);
    PixelBuffer buffer;
    PaintCorruption(calculation, {}, view, buffer);
    int nGrey = 0;
    for (int y = 0; y < buffer.nHeight; ++y) {
        for (int x = 0; x < buffer.nWidth; ++x) {
            const bool bOnMap = view.PositionAt({x + 0.5, y + 0.5}).has_value();
            EXPECT_EQ(buffer.At(x, y), bOnMap ? kNoEmpireColour : kOutsideColour);
            nGrey += bOnMap ? 1 : 0;
        }
    }
    EXPECT_GT(nGrey, 0);
}

TEST(CorruptionRasterTest, EmptyViewPaintsNothing) {
    const EmpireCalculation calculation(SmallEmpire());
    PixelBuffer buffer{2, 2, {1, 2, 3, 4}};
    PaintCorruption(calculation, {}, View(0, 0, SmallEmpire()), buffer);
    EXPECT_EQ(buffer.nWidth, 0);
    EXPECT_EQ(buffer.nHeight, 0);
    EXPECT_TRUE(buffer.pixels.empty());
}

// The map has always been coloured so: green at none, through yellow, to red at the cap
// and beyond, opaque.
TEST(CorruptionRasterTest, PercentColoursRunFromGreenToRedAtTheCap) {
    struct Case {
        int nPercent;
        std::uint32_t colour;
    };
    for (const Case& c :
         {Case{0, 0xFF61F261}, Case{25, 0xFFADF261}, Case{50, 0xFFF2EB61}, Case{75, 0xFFF29E61},
          Case{95, 0xFFF26161}, Case{100, 0xFFF26161}, Case{-5, 0xFF61F261}}) {
        SCOPED_TRACE(c.nPercent);
        EXPECT_EQ(PercentColour(c.nPercent), c.colour);
    }
}

} // namespace
