#pragma once

#include <cstddef>
#include <vector>

#include "planner/map_labels.h"
#include "planner/map_view.h"

// Where the boxes a map shows over its ground go (the colours' legend, the markers' legend,
// the readout, the notes on what keeps the map from being read): beside the map's diamond,
// in a corner of the view, and never over a city.

enum class MapCorner { TopLeft, TopRight, BottomLeft, BottomRight };

// An overlay's sizes, in full and folded (a folded size of 0 cannot fold), and the corner it
// is first tried in.
struct OverlayRequest {
    double dWidth = 0;
    double dHeight = 0;
    double dFoldedWidth = 0;
    double dFoldedHeight = 0;
    MapCorner corner = MapCorner::TopLeft;
};

struct OverlayPlace {
    bool bShown = false;
    bool bFolded = false;
    MapRect rect;
};

// How far an overlay keeps from the view's edge, from another overlay, and from a city's
// marker when it has to lie on the diamond.
inline constexpr double kOverlayMargin = 8;
inline constexpr double kOverlayMarkerClearance = 4;

// Each overlay in turn, by the requests' order, takes the first place in this order: in full
// off the diamond, folded off the diamond, in full on the diamond but off every marker,
// folded so; and is not shown where it has none. Each form is tried in its own corner, then
// in the others, at the corner itself and stacked beside the overlays placed there before it
// (under them in a top corner, over them in a bottom one); no two overlays meet, none meets
// a kept rectangle (the map's corner labels), and each lies inside the view.
std::vector<OverlayPlace> LayOutOverlays(const MapView& view, const std::vector<MapRect>& markers,
                                         const std::vector<OverlayRequest>& requests,
                                         const std::vector<MapRect>& kept = {});

// Whether a rectangle meets the map's diamond as the view draws it.
bool MeetsDiamond(const MapView& view, const MapRect& rect);

// The corner each overlay is first tried in, in both views.
inline constexpr MapCorner kColourLegendCorner = MapCorner::TopLeft;
inline constexpr MapCorner kMarkerLegendCorner = MapCorner::BottomLeft;
inline constexpr MapCorner kReadoutCorner = MapCorner::BottomRight;
inline constexpr MapCorner kNoteCorner = MapCorner::TopRight;
