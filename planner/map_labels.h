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

    bool Overlaps(const MapRect& other) const {
        return dLeft < other.dLeft + other.dWidth && other.dLeft < dLeft + dWidth &&
               dTop < other.dTop + other.dHeight && other.dTop < dTop + dHeight;
    }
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
// Beyond this many cities only the seats and the selected city are named.
inline constexpr std::size_t kMaxNamedCities = 150;
// A city's request: its marker (ringed when selected) and, where its name is wanted, the
// name's size; the selection's name is placed first, then the capital's, then the palace's.
LabelRequest CityLabelRequest(MapPoint at, Seat seat, bool bSelected, double dWidth,
                              double dHeight);

// Where each label goes, by the requests' order: labels are placed by priority (the order
// given among equals), each at the first of a few places around its marker (right, left,
// above, below, then the corners, then a step further out) where it covers no marker and
// no label placed before it; a label with no such place is left out. A label of priority
// above 0 is tried further out still, and where every place covers a marker it takes the
// one covering fewest, never a label placed before it: a seat and the selection are always
// named while a free place can be had near them. No label ever takes any of the kept
// rectangles (the map's corner labels).
std::vector<std::optional<MapRect>> PlaceLabels(const std::vector<LabelRequest>& requests,
                                                const std::vector<MapRect>& kept = {});
