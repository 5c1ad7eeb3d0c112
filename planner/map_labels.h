#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "planner/map_view.h"

// A rectangle in the view's pixels.
struct MapRect {
    double dLeft = 0;
    double dTop = 0;
    double dWidth = 0;
    double dHeight = 0;

    double Right() const { return dLeft + dWidth; }
    double Bottom() const { return dTop + dHeight; }
    bool Overlaps(const MapRect& other) const {
        return dLeft < other.dLeft + other.dWidth && other.dLeft < dLeft + dWidth &&
               dTop < other.dTop + other.dHeight && other.dTop < dTop + dHeight;
    }
    // How far apart the two are at their nearest: 0 where they meet or overlap.
    double GapTo(const MapRect& other) const;
    // The same rectangle grown by d on every side.
    MapRect Grown(double d) const { return {dLeft - d, dTop - d, dWidth + 2 * d, dHeight + 2 * d}; }
    friend bool operator==(const MapRect&, const MapRect&) = default;
};

// A city's marker and the name it would like beside it. A marker reaches dRadius from its
// point every way; a label is dWidth by dHeight. With no size the city asks for no label,
// but its marker is still kept clear.
struct LabelRequest {
    MapPoint at;
    double dRadius = 0;
    double dWidth = 0;
    double dHeight = 0;
    int nPriority = 0; // higher is placed first
};

// The square a marker covers.
MapRect MarkerRect(const LabelRequest& request);

// How far a marker reaches from its centre, its outline included, as the map's style has it.
double MarkerRadius(Seat seat);
// A city's request: its marker (ringed when selected) and, where its name is wanted, the
// name's size; the selection's name is placed first, then the capital's, then the palace's.
LabelRequest CityLabelRequest(MapPoint at, Seat seat, bool bSelected, double dWidth,
                              double dHeight);

// A name's place: its box and, for a name standing off its marker, the line that leads to it
// from the marker's edge (bLeader; from and to).
struct PlacedLabel {
    MapRect rect;
    bool bLeader = false;
    MapPoint from;
    MapPoint to;
};

// How a name shows that it is its marker's: it touches the marker (at most kLabelTouch from
// it), or a leader line joins them; and every other marker stands at least kLabelClearance
// from it and from its line, so that it can be read as no other city's name.
inline constexpr double kLabelTouch = 3;
inline constexpr double kLabelClearance = 8;

// Where each label goes, by the requests' order. Labels are placed by priority (the order
// given among equals), each at the first of a dozen places touching its marker (right,
// left, above, below, the corners) that keeps kLabelClearance from every other marker, a
// pixel from every label placed before it, inside bounds (where it has a size) and off every
// kept rectangle (the corner labels, the overlays). A label of priority above 0 (a seat, the
// selection) that finds none may stand further out with a leader line, which keeps as clear;
// any other label finding no place is left out, as is one of priority above 0 finding none.
std::vector<std::optional<PlacedLabel>> PlaceLabels(const std::vector<LabelRequest>& requests,
                                                    const std::vector<MapRect>& kept = {},
                                                    const MapRect& bounds = {});
