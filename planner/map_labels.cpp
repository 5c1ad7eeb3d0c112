#include "planner/map_labels.h"

#include "planner/map_style.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <numeric>

namespace {

constexpr double kGap = 3; // between a marker and its label

// A label's place around its marker, as the side it stands on along each axis (-1 before,
// 0 centred, +1 after), in the order tried: beside it first, where a name reads best.
struct Side {
    int nAcross;
    int nDown;
};
constexpr std::array<Side, 8> kSides = {{
    {1, 0},
    {-1, 0},
    {0, -1},
    {0, 1},
    {1, -1},
    {1, 1},
    {-1, -1},
    {-1, 1},
}};

// How far beyond a marker's edge its label is tried, nearest first.
constexpr std::array<double, 4> kReaches = {kGap, 4 * kGap, 9 * kGap, 15 * kGap};

MapRect Candidate(const LabelRequest& request, Side side, double dReach) {
    const double dHalfWidth = request.dWidth / 2, dHalfHeight = request.dHeight / 2;
    const double dAcross = side.nAcross * (dReach + dHalfWidth);
    // Above and below, a label clears the marker's top or bottom; at a corner it stands
    // level with the marker's edge, which reads as belonging to it.
    const double dDown = side.nDown * (side.nAcross == 0 ? dReach + dHalfHeight : request.dRadius);
    return {request.at.x + dAcross - dHalfWidth, request.at.y + dDown - dHalfHeight, request.dWidth,
            request.dHeight};
}

} // namespace

MapRect MarkerRect(const LabelRequest& request) {
    return {request.at.x - request.dRadius, request.at.y - request.dRadius, 2 * request.dRadius,
            2 * request.dRadius};
}

double MarkerRadius(Seat seat) {
    return MarkerStyleOf(seat).dReach;
}

LabelRequest CityLabelRequest(MapPoint at, Seat seat, bool bSelected, double dWidth,
                              double dHeight) {
    const int nPriority = bSelected                       ? 3
                          : seat == Seat::Capital         ? 2
                          : seat == Seat::ForbiddenPalace ? 1
                                                          : 0;
    return {at, bSelected ? SelectionRingRadius(seat) + 1 : MarkerRadius(seat), dWidth, dHeight,
            nPriority};
}

std::vector<std::optional<MapRect>> PlaceLabels(const std::vector<LabelRequest>& requests,
                                                const std::vector<MapRect>& kept) {
    std::vector<MapRect> markers;
    markers.reserve(requests.size());
    for (const LabelRequest& request : requests)
        markers.push_back(MarkerRect(request));
    std::vector<std::size_t> order(requests.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return requests[a].nPriority > requests[b].nPriority;
    });

    std::vector<std::optional<MapRect>> placed(requests.size());
    // The kept rectangles are taken from the start, so that no label, not even a fallback,
    // comes over them.
    std::vector<MapRect> taken = kept;
    const auto free = [&](const MapRect& rect) {
        return std::none_of(markers.begin(), markers.end(),
                            [&](const MapRect& m) { return m.Overlaps(rect); }) &&
               std::none_of(taken.begin(), taken.end(),
                            [&](const MapRect& t) { return t.Overlaps(rect); });
    };
    const auto markersUnder = [&](const MapRect& rect) {
        return std::count_if(markers.begin(), markers.end(),
                             [&](const MapRect& m) { return m.Overlaps(rect); });
    };
    for (std::size_t i : order) {
        const LabelRequest& request = requests[i];
        if (request.dWidth <= 0 || request.dHeight <= 0)
            continue;
        // An ordinary city's name stays close enough to read as its own; a seat's or the
        // selection's may stand further out, and failing that goes where it covers the
        // fewest markers (which are drawn over it) and no name placed before it.
        const bool bKept = request.nPriority > 0;
        const std::size_t nReaches = bKept ? kReaches.size() : 2;
        std::optional<MapRect> fallback;
        std::ptrdiff_t nFewest = 0;
        for (std::size_t r = 0; r < nReaches && !placed[i]; ++r) {
            for (Side side : kSides) {
                const MapRect rect = Candidate(request, side, request.dRadius + kReaches[r]);
                if (free(rect)) {
                    placed[i] = rect;
                    break;
                }
                const bool bClearOfNames = std::none_of(
                    taken.begin(), taken.end(), [&](const MapRect& t) { return t.Overlaps(rect); });
                if (bKept && bClearOfNames && (!fallback || markersUnder(rect) < nFewest)) {
                    fallback = rect;
                    nFewest = markersUnder(rect);
                }
            }
        }
        if (!placed[i])
            placed[i] = fallback;
        if (placed[i])
            taken.push_back(*placed[i]);
    }
    return placed;
}
