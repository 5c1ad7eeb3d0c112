// The map's geometry with no window: where positions are drawn and which position a point
// falls on, through fitting, zooming and panning, at the map's edges and past them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "planner/map_view.h"

namespace {

// A view of the given size over a map of the given extent, fitted.
MapView View(int nWidth, int nHeight, MapPosition extent) {
    MapView view;
    view.SetExtent(extent);
    view.SetViewSize(nWidth, nHeight);
    return view;
}

double Distance(MapPoint a, MapPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

void ExpectAt(MapPoint point, MapPoint expected) {
    EXPECT_LT(Distance(point, expected), 1e-9)
        << point.x << ", " << point.y << " rather than " << expected.x << ", " << expected.y;
}

struct ViewCase {
    std::string name;
    MapView view;
};

// Fitted, wide and tall, zoomed in far past the view's edges, zoomed out, panned, on maps
// square, flat and of one position.
std::vector<ViewCase> Views() {
    std::vector<ViewCase> views;
    views.push_back({"fitted", View(640, 560, {100, 100})});
    views.push_back({"tall, flat map", View(333, 901, {250, 17})});
    views.push_back({"one position", View(200, 200, {1, 1})});
    MapView zoomed = View(640, 560, {100, 100});
    zoomed.ZoomBy(30, {37.5, 512.25});
    views.push_back({"zoomed in", zoomed});
    MapView out = View(640, 560, {1000, 1000});
    out.ZoomBy(0.6, {600, 20});
    out.PanBy(-123.4, 56.7);
    views.push_back({"zoomed out and panned", out});
    return views;
}

TEST(MapViewTest, EveryPositionDrawnIsFoundAgainAtItsPointAndAcrossItsSquare) {
    for (const ViewCase& shown : Views()) {
        SCOPED_TRACE(shown.name);
        const MapView& view = shown.view;
        const MapPosition extent = view.Extent();
        // The corners, the edges' middles and a position inside.
        const std::vector<MapPosition> positions = {
            {0, 0},
            {extent.nPosNwSe, 0},
            {0, extent.nPosNeSw},
            {extent.nPosNwSe, extent.nPosNeSw},
            {extent.nPosNwSe / 2, 0},
            {0, extent.nPosNeSw / 2},
            {extent.nPosNwSe / 2, extent.nPosNeSw},
            {extent.nPosNwSe, extent.nPosNeSw / 2},
            {extent.nPosNwSe / 3, extent.nPosNeSw * 2 / 3},
        };
        for (const MapPosition& position : positions) {
            const int p = position.nPosNwSe, q = position.nPosNeSw;
            SCOPED_TRACE(std::to_string(p) + ", " + std::to_string(q));
            EXPECT_EQ(view.PositionAt(view.PointOf(p, q)), position);
            EXPECT_EQ(view.NearestPosition(view.PointOf(p, q)), position);
            // A square reaches half a step along each diagonal, and no further.
            for (const auto& [dp, dq] :
                 {std::pair{0.45, 0.45}, {-0.45, 0.45}, {0.45, -0.45}, {-0.45, -0.45}}) {
                EXPECT_EQ(view.PositionAt(view.PointOf(p + dp, q + dq)), position);
            }
            const auto nextAlong = view.PositionAt(view.PointOf(p + 0.55, q));
            if (p < extent.nPosNwSe)
                EXPECT_EQ(nextAlong, (MapPosition{p + 1, q}));
            else
                EXPECT_EQ(nextAlong, std::nullopt);
            const auto nextAcross = view.PositionAt(view.PointOf(p, q - 0.55));
            if (q > 0)
                EXPECT_EQ(nextAcross, (MapPosition{p, q - 1}));
            else
                EXPECT_EQ(nextAcross, std::nullopt);
        }
    }
}

// Off the map a point has no position, but a city dragged there goes to the nearest one the
// range allows, however far the pointer goes.
TEST(MapViewTest, PastTheEdgeNoPositionButTheNearestInRange) {
    const MapView view = View(640, 560, {100, 60});
    struct Case {
        MapPoint point;
        MapPosition nearest;
    };
    const std::vector<Case> cases = {
        {view.PointOf(-3, 20), {0, 20}},          // north-west of the map
        {view.PointOf(20, -1), {20, 0}},          // north-east
        {view.PointOf(101, 20), {101, 20}},       // past the extent, still in range
        {view.PointOf(20, 61), {20, 61}},         // the same to the south-west
        {view.PointOf(1400, 1700), {1000, 1000}}, // past the range
        {view.PointOf(-500, 2000), {0, 1000}},    // past it on two sides
        {{1e300, -1e300}, {0, 0}},                // as far as a pointer can go
        {{-1e300, 1e300}, {0, 1000}},
        {{1e300, 1e300}, {1000, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + ", " + std::to_string(c.point.y));
        EXPECT_EQ(view.PositionAt(c.point), std::nullopt);
        EXPECT_EQ(view.NearestPosition(c.point), c.nearest);
    }
}

// A fitted map sits in the middle of the view, its diamond filling the room that the margins
// leave on the tighter side.
TEST(MapViewTest, FittedMapFillsTheRoomInTheMiddle) {
    struct Case {
        int nWidth, nHeight;
        MapPosition extent;
    };
    for (const Case& c : {Case{640, 560, {100, 100}}, Case{1200, 400, {300, 100}},
                          Case{400, 1200, {10, 700}}, Case{20, 20, {50, 50}}}) {
        SCOPED_TRACE(std::to_string(c.nWidth) + "x" + std::to_string(c.nHeight));
        const MapView view = View(c.nWidth, c.nHeight, c.extent);
        const MapPoint north = view.PointOf(-0.5, -0.5);
        const MapPoint south = view.PointOf(c.extent.nPosNwSe + 0.5, c.extent.nPosNeSw + 0.5);
        const MapPoint east = view.PointOf(c.extent.nPosNwSe + 0.5, -0.5);
        const MapPoint west = view.PointOf(-0.5, c.extent.nPosNeSw + 0.5);
        EXPECT_NEAR(north.y + south.y, c.nHeight, 1e-9);
        EXPECT_NEAR(east.x + west.x, c.nWidth, 1e-9);
        // The room is shared out among the positions from the north corner to the south.
        const int nRoom = std::max(
            1, std::min(c.nWidth - 2 * MapView::kSideMargin, c.nHeight - 2 * MapView::kMargin));
        EXPECT_NEAR(view.Scale(), nRoom / (c.extent.nPosNwSe + c.extent.nPosNeSw + 1.0), 1e-12);
    }
}

TEST(MapViewTest, ZoomKeepsThePointUnderThePointerAndStaysInItsBounds) {
    MapView view = View(640, 560, {100, 100});
    const double dFitted = view.Scale();
    const MapPoint around{411.25, 97.5};
    const auto under = [&] {
        // The fraction of a position under the point, from two positions' points.
        const MapPoint origin = view.PointOf(0, 0);
        const double dx = (around.x - origin.x) / view.Scale();
        const double dy = (around.y - origin.y) / view.Scale();
        return MapPoint{(dy + dx) / 2, (dy - dx) / 2};
    };
    const MapPoint before = under();
    for (const double dFactor : {1.25, 1.25, 3.0, 0.8, 0.5}) {
        const double dScale = view.Scale();
        view.ZoomBy(dFactor, around);
        EXPECT_NEAR(view.Scale(), dScale * dFactor, 1e-9);
        EXPECT_LT(Distance(view.PointOf(before.x, before.y), around), 1e-9);
        EXPECT_FALSE(view.IsFitted());
    }
    // Past its bounds the zoom holds at them, still about the point.
    view.ZoomBy(1e6, around);
    EXPECT_NEAR(view.Scale(), dFitted * MapView::kMaxZoom, 1e-9);
    EXPECT_LT(Distance(view.PointOf(before.x, before.y), around), 1e-6);
    view.ZoomBy(1e-6, around);
    EXPECT_NEAR(view.Scale(), dFitted * MapView::kMinZoom, 1e-9);
    EXPECT_LT(Distance(view.PointOf(before.x, before.y), around), 1e-6);
}

// Once zoomed or panned the map stays put as the view's size changes, until it is fitted
// again or its extent changes; a reset asks for the fit from the next change on.
TEST(MapViewTest, ZoomedOrPannedMapStaysUntilFittedAgain) {
    MapView view = View(640, 560, {100, 100});
    view.PanBy(30, -20);
    const MapPoint panned = view.PointOf(50, 50);
    EXPECT_NEAR(panned.x, 320 + 30, 1e-9);
    EXPECT_NEAR(panned.y, 280 - 20, 1e-9);
    view.SetViewSize(800, 600);
    EXPECT_EQ(view.PointOf(50, 50), panned);
    view.SetExtent({100, 100}); // the same extent
    EXPECT_EQ(view.PointOf(50, 50), panned);

    view.FitToView();
    EXPECT_TRUE(view.IsFitted());
    ExpectAt(view.PointOf(50, 50), {400, 300});

    view.ZoomBy(2, {0, 0});
    view.SetExtent({200, 200});
    EXPECT_TRUE(view.IsFitted());
    ExpectAt(view.PointOf(100, 100), {400, 300});

    view.ZoomBy(2, {0, 0});
    const MapPoint zoomed = view.PointOf(100, 100);
    view.FollowViewSize();
    EXPECT_EQ(view.PointOf(100, 100), zoomed);
    view.SetViewSize(640, 560);
    ExpectAt(view.PointOf(100, 100), {320, 280});
}

TEST(MapViewTest, ExtentTakesInTheMapAndEveryCityInRange) {
    const auto empire = [](int nWidth, int nHeight, std::vector<std::pair<int, int>> cities) {
        Empire made;
        made.settings.m_nMapWidth = nWidth;
        made.settings.m_nMapHeight = nHeight;
        for (const auto& [p, q] : cities) {
            EmpireCity city;
            city.nPosNwSe = p;
            city.nPosNeSw = q;
            made.cities.push_back(city);
        }
        return made;
    };
    struct Case {
        std::string name;
        Empire empire;
        MapPosition extent;
    };
    const std::vector<Case> cases = {
        {"the map's size", empire(120, 80, {{5, 5}, {120, 80}}), {120, 80}},
        {"a city past it", empire(120, 80, {{130, 2}, {4, 90}}), {130, 90}},
        {"a city out of range", empire(120, 80, {{1005, -3}}), {1000, 80}},
        {"no size", empire(0, -5, {}), {1, 1}},
        {"too large", empire(5000, 1001, {}), {1000, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MapExtentOf(c.empire), c.extent);
    }
}

} // namespace

// A city past the map's width or height (not at it: positions run from 0 to the size) is
// one the map stretches to show, and says so.
TEST(MapViewTest, CitiesBeyondTheMapSizeAreNamed) {
    Empire empire;
    empire.settings.m_nMapWidth = 50;
    empire.settings.m_nMapHeight = 60;
    for (const auto& [p, q] : std::vector<std::pair<int, int>>{
             {10, 10}, {82, 30}, {50, 60}, {0, 61}, {51, 0}, {49, 59}}) {
        EmpireCity city;
        city.nPosNwSe = p;
        city.nPosNeSw = q;
        empire.cities.push_back(city);
    }
    EXPECT_EQ(CitiesBeyondMapSize(empire), (std::vector<std::size_t>{1, 3, 4}));
    EXPECT_EQ(MapExtentOf(empire), (MapPosition{82, 61}));
    empire.cities.erase(empire.cities.begin() + 1, empire.cities.begin() + 5);
    EXPECT_TRUE(CitiesBeyondMapSize(empire).empty());
}
