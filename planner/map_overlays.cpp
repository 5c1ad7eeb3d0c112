/*
 * Finds room in the view for a list of overlay boxes, keeping them inside the view, apart from
 * each other and from the rectangles the caller keeps. LayOutOverlays takes the requests in order
 * and tests candidate places corner by corner; each box placed joins the taken list, which blocks
 * places for later requests and also offers them new ones beside it. Ground outside the map's
 * diamond is preferred, and only when neither size fits there may a box lie over the map, clear of
 * the city markers.
 */
#include "planner/map_overlays.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// Half a step is added beyond the first and last positions so that the outline takes in their
// whole squares, not just their centres. MeetsDiamond relies on the corners coming in this order.
std::array<MapPoint, 4> DiamondOf(const MapView& view) {
    const MapPosition extent = view.Extent();
    return {view.PointOf(-0.5, -0.5), view.PointOf(extent.nPosNwSe + 0.5, -0.5),
            view.PointOf(extent.nPosNwSe + 0.5, extent.nPosNeSw + 0.5),
            view.PointOf(-0.5, extent.nPosNeSw + 0.5)};
}

// The corners tried for an overlay: its own first, then the others in their order.
std::array<MapCorner, 4> CornersFrom(MapCorner first) {
    // Slot 0 holds the preferred corner, so n starts at 1 and the three others fill the rest:
    // BottomLeft gives BottomLeft, TopLeft, TopRight, BottomRight. The array has no spare slot, so
    // first must be one of the four listed.
    std::array<MapCorner, 4> corners{first};
    std::size_t n = 1;
    for (MapCorner corner :
         {MapCorner::TopLeft, MapCorner::TopRight, MapCorner::BottomLeft, MapCorner::BottomRight}) {
        if (corner != first)
            corners[n++] = corner;
    }
    return corners;
}

bool IsTop(MapCorner corner) {
    return corner == MapCorner::TopLeft || corner == MapCorner::TopRight;
}

bool IsLeft(MapCorner corner) {
    return corner == MapCorner::TopLeft || corner == MapCorner::BottomLeft;
}

// The places in a corner for a box of that size: the corner itself, then beside each overlay
// placed before it, away from the view's top or bottom edge.
std::vector<MapRect> PlacesIn(const MapView& view, MapCorner corner, double dWidth, double dHeight,
                              const std::vector<MapRect>& taken) {
    const double dLeft = IsLeft(corner) ? kOverlayMargin : view.Width() - kOverlayMargin - dWidth;
    std::vector<MapRect> places = {
        {dLeft, IsTop(corner) ? kOverlayMargin : view.Height() - kOverlayMargin - dHeight, dWidth,
         dHeight}};
    // Overlays taken in other corners give candidates too; the caller's fits() drops those that
    // leave the view or collide. With a margin of 10, a box ending at y = 50 offers a top corner
    // the place starting at y = 60.
    for (const MapRect& other : taken)
        places.push_back({dLeft,
                          IsTop(corner) ? other.Bottom() + kOverlayMargin
                                        : other.dTop - kOverlayMargin - dHeight,
                          dWidth, dHeight});
    return places;
}

} // namespace

// Two convex shapes meet unless some edge's line holds one wholly on its outer side: the
// rectangle's sides and the diamond's four edges are every such line there is.
bool MeetsDiamond(const MapView& view, const MapRect& rect) {
    const std::array<MapPoint, 4> diamond = DiamondOf(view);
    const std::array<MapPoint, 4> box = {{{rect.dLeft, rect.dTop},
                                          {rect.Right(), rect.dTop},
                                          {rect.Right(), rect.Bottom()},
                                          {rect.dLeft, rect.Bottom()}}};
    const auto xs = [&](auto pick) {
        return pick(pick(diamond[0].x, diamond[1].x), pick(diamond[2].x, diamond[3].x));
    };
    const auto ys = [&](auto pick) {
        return pick(pick(diamond[0].y, diamond[1].y), pick(diamond[2].y, diamond[3].y));
    };
    const auto least = [](double a, double b) { return std::min(a, b); };
    const auto most = [](double a, double b) { return std::max(a, b); };
    // The rectangle's own four sides are tested through the diamond's bounding box. Equality
    // counts as apart, so shapes that only touch do not meet.
    if (xs(most) <= rect.dLeft || xs(least) >= rect.Right() || ys(most) <= rect.dTop ||
        ys(least) >= rect.Bottom())
        return false;
    // The diamond's corners go round clockwise on the screen (north, east, south, west), so
    // the outside of each edge lies to its left as y grows downwards.
    for (std::size_t k = 0; k < diamond.size(); ++k) {
        const MapPoint a = diamond[k], b = diamond[(k + 1) % diamond.size()];
        // The cross product is negative outside the edge and zero on its line. For an edge from
        // (100, 0) to (200, 50), the corner (180, 20) gives 100 * 20 - 50 * 80 = -2000, outside.
        const bool bAllOutside = std::all_of(box.begin(), box.end(), [&](MapPoint p) {
            return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) <= 0;
        });
        if (bAllOutside)
            return false;
    }
    return true;
}

std::vector<OverlayPlace> LayOutOverlays(const MapView& view, const std::vector<MapRect>& markers,
                                         const std::vector<OverlayRequest>& requests,
                                         const std::vector<MapRect>& kept) {
    const MapRect viewRect{0, 0, static_cast<double>(view.Width()),
                           static_cast<double>(view.Height())};
    std::vector<MapRect> taken;
    std::vector<OverlayPlace> places(requests.size());
    const auto fits = [&](const MapRect& rect, bool bOffDiamond) {
        if (rect.dLeft < viewRect.dLeft || rect.dTop < viewRect.dTop ||
            rect.Right() > viewRect.Right() || rect.Bottom() > viewRect.Bottom())
            return false;
        const auto near = [&](const MapRect& other) {
            return other.GapTo(rect) < kOverlayMargin / 2;
        };
        if (std::any_of(taken.begin(), taken.end(), near) ||
            std::any_of(kept.begin(), kept.end(), near))
            return false;
        if (bOffDiamond)
            return !MeetsDiamond(view, rect);
        return std::none_of(markers.begin(), markers.end(), [&](const MapRect& marker) {
            return marker.GapTo(rect) < kOverlayMarkerClearance;
        });
    };
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const OverlayRequest& request = requests[i];
        std::optional<OverlayPlace> found;
        // The loop order sets the preference: full size off the diamond, folded off it, full size
        // on it, folded on it. Once found is set, the remaining candidates are passed over, so the
        // first fit stands.
        for (const bool bOffDiamond : {true, false}) {
            for (const bool bFolded : {false, true}) {
                const double dWidth = bFolded ? request.dFoldedWidth : request.dWidth;
                const double dHeight = bFolded ? request.dFoldedHeight : request.dHeight;
                if (dWidth <= 0 || dHeight <= 0)
                    continue;
                for (MapCorner corner : CornersFrom(request.corner)) {
                    for (const MapRect& rect : PlacesIn(view, corner, dWidth, dHeight, taken)) {
                        if (!found && fits(rect, bOffDiamond))
                            found = OverlayPlace{true, bFolded, rect};
                    }
                }
            }
            if (found)
                break;
        }
        // A request that fits nowhere keeps its default entry, so the results stay in step with
        // the requests.
        if (found) {
            places[i] = *found;
            taken.push_back(found->rect);
        }
    }
    return places;
}
