// Where the map's overlays go: beside the diamond where they fit, folded where only that
// fits, on the diamond only off every marker, and not at all where no such place is left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planner/map_overlays.h"

namespace {

// The desktop's four: the colours' legend, the markers' legend, the readout and a note.
const std::vector<OverlayRequest> kOverlays = {
    {216, 86, 216, 50, kColourLegendCorner},
    {142, 104, 104, 32, kMarkerLegendCorner},
    {274, 52, 0, 0, kReadoutCorner},
    {330, 20, 150, 20, kNoteCorner},
};

std::vector<MapRect> MarkersOf(const MapView& view, const std::vector<MapPosition>& positions) {
    std::vector<MapRect> markers;
    for (const MapPosition& at : positions) {
        const MapPoint point = view.PointOf(at.nPosNwSe, at.nPosNeSw);
        markers.push_back({point.x - 5, point.y - 5, 10, 10});
    }
    return markers;
}

// Every overlay shown lies in the view, meets no other and no marker.
void ExpectClear(const MapView& view, const std::vector<MapRect>& markers,
                 const std::vector<OverlayPlace>& places) {
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (!places[i].bShown)
            continue;
        const MapRect& rect = places[i].rect;
        EXPECT_TRUE(rect.dLeft >= 0 && rect.dTop >= 0 && rect.Right() <= view.Width() &&
                    rect.Bottom() <= view.Height())
            << "overlay " << i << " leaves the view";
        for (const MapRect& marker : markers)
            EXPECT_FALSE(rect.Overlaps(marker)) << "overlay " << i << " over a city";
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(places[j].bShown && rect.Overlaps(places[j].rect))
                << "overlays " << j << ", " << i;
    }
}

const std::vector<MapPosition> kSample = {{40, 44}, {44, 40}, {36, 41}, {47, 49}, {52, 53},
                                          {60, 58}, {66, 63}, {30, 56}, {22, 66}, {18, 58},
                                          {26, 76}, {74, 48}, {82, 30}, {12, 48}, {18, 52}};

} // namespace

TEST(MapOverlaysTest, ARectangleMeetsTheDiamondOnlyWhereItReachesIt) {
    MapView view;
    view.SetViewSize(600, 600);
    const MapPoint north = view.PointOf(-0.5, -0.5), west = view.PointOf(-0.5, 100.5);
    EXPECT_TRUE(MeetsDiamond(view, {290, 290, 20, 20}));                     // its middle
    EXPECT_FALSE(MeetsDiamond(view, {0, 0, 60, 60}));                        // the view's corner
    EXPECT_FALSE(MeetsDiamond(view, {north.x - 50, north.y - 30, 100, 29})); // above the tip
    EXPECT_TRUE(MeetsDiamond(view, {north.x - 5, north.y - 5, 10, 10}));     // on the tip
    EXPECT_FALSE(MeetsDiamond(view, {west.x - 40, west.y - 40, 39, 39}));    // by the west tip
    EXPECT_TRUE(MeetsDiamond(view, {0, 0, 600, 600}));                       // around it all
}

// The sample on a wide map keeps every overlay whole beside the diamond; on the desktop's
// map at 1280x720 every overlay still shows, covering no city.
TEST(MapOverlaysTest, TheSampleKeepsItsOverlaysBesideTheMap) {
    struct Case {
        int nWidth, nHeight;
        bool bAllWhole;
    };
    for (const Case c : {Case{900, 506, true}, Case{500, 380, false}}) {
        SCOPED_TRACE(c.nWidth);
        MapView view;
        view.SetViewSize(c.nWidth, c.nHeight);
        const std::vector<MapRect> markers = MarkersOf(view, kSample);
        const std::vector<OverlayPlace> places = LayOutOverlays(view, markers, kOverlays);
        ExpectClear(view, markers, places);
        for (std::size_t i = 0; i < places.size(); ++i) {
            EXPECT_TRUE(places[i].bShown) << i;
            if (c.bAllWhole) {
                EXPECT_FALSE(places[i].bFolded) << i;
                EXPECT_FALSE(MeetsDiamond(view, places[i].rect)) << i;
            }
        }
    }
}

// A phone's narrow map, and a map zoomed in until the diamond fills the view: an overlay with
// no room beside the diamond lies on it off every city, moving to another corner where its
// own is crowded; with cities everywhere it is not shown at all.
TEST(MapOverlaysTest, OnTheDiamondAnOverlayFindsGroundOrStaysAway) {
    MapView view;
    view.SetViewSize(360, 500);
    view.ZoomBy(6, {180, 250});
    ASSERT_TRUE(MeetsDiamond(view, {0, 0, 360, 500}));
    const std::vector<OverlayRequest> note = {{150, 20, 80, 20, MapCorner::TopLeft}};
    // Cities under the top left corner only.
    std::vector<MapRect> markers;
    for (double x = 0; x < 200; x += 12) {
        for (double y = 0; y < 60; y += 12)
            markers.push_back({x, y, 10, 10});
    }
    std::vector<OverlayPlace> places = LayOutOverlays(view, markers, note);
    ASSERT_TRUE(places[0].bShown);
    EXPECT_FALSE(places[0].bFolded);
    EXPECT_TRUE(places[0].rect.dLeft > 200 || places[0].rect.dTop > 60); // another corner
    ExpectClear(view, markers, places);

    for (double x = 0; x < 360; x += 12) {
        for (double y = 0; y < 500; y += 12)
            markers.push_back({x, y, 10, 10});
    }
    places = LayOutOverlays(view, markers, note);
    EXPECT_FALSE(places[0].bShown);
}

// A corner label is no place for an overlay: one kept where the overlay's corner is sends it
// along, clear of the label.
TEST(MapOverlaysTest, NoOverlayCoversACornerLabel) {
    MapView view;
    view.SetViewSize(600, 600);
    const std::vector<OverlayRequest> note = {{150, 20, 80, 20, MapCorner::TopRight}};
    const MapRect label{500, 5, 90, 14};
    const std::vector<OverlayPlace> places = LayOutOverlays(view, {}, note, {label});
    ASSERT_TRUE(places[0].bShown);
    EXPECT_GE(places[0].rect.GapTo(label), kOverlayMargin / 2);
    EXPECT_NE(LayOutOverlays(view, {}, note)[0].rect, places[0].rect);
}
