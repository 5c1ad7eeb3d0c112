#include "planner/map_labels.h"

#include "planner/map_style.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>

namespace {

// How far beyond its marker's edge a seat's or the selection's name may stand, with a line
// leading to it, nearest first.
constexpr std::array<double, 4> kLeaderReaches = {12, 22, 34, 48};
constexpr double kLabelSpacing = 1;    // between two names
constexpr double kLeaderClearance = 2; // between a leader line and another marker or name

// Rectangles found by where they lie: a thousand cities' markers are asked about for each of
// a dozen places of each name, which a walk over all of them could not afford. The grid
// covers the area given; a rectangle beyond it falls in the cells at its edge, which keeps
// every pair that overlaps in a cell they share.
class RectGrid {
public:
    explicit RectGrid(const MapRect& area) : m_area(area) {
        // Cells of 32 pixels, or larger where the area would need more than 128 a side.
        m_dCell = std::max({32.0, area.dWidth / 128, area.dHeight / 128});
        m_nColumns = std::max(1, static_cast<int>(std::ceil(area.dWidth / m_dCell)));
        m_nRows = std::max(1, static_cast<int>(std::ceil(area.dHeight / m_dCell)));
        m_cells.resize(static_cast<std::size_t>(m_nColumns) * static_cast<std::size_t>(m_nRows));
    }

    void Add(const MapRect& rect) {
        const std::size_t n = m_rects.size();
        m_rects.push_back(rect);
        m_stamps.push_back(0);
        ForCells(rect, [&](std::vector<std::size_t>& cell) { cell.push_back(n); });
    }

    // Whether any rectangle within reach of the query passes the test.
    template <typename Test> bool Any(const MapRect& query, Test test) {
        ++m_nStamp;
        bool bFound = false;
        ForCells(query, [&](const std::vector<std::size_t>& cell) {
            for (std::size_t k = 0; !bFound && k < cell.size(); ++k) {
                const std::size_t n = cell[k];
                if (m_stamps[n] == m_nStamp)
                    continue;
                m_stamps[n] = m_nStamp;
                bFound = test(n, m_rects[n]);
            }
        });
        return bFound;
    }

private:
    int Column(double x) const {
        return std::clamp(static_cast<int>(std::floor((x - m_area.dLeft) / m_dCell)), 0,
                          m_nColumns - 1);
    }
    int Row(double y) const {
        return std::clamp(static_cast<int>(std::floor((y - m_area.dTop) / m_dCell)), 0,
                          m_nRows - 1);
    }
    template <typename Visit> void ForCells(const MapRect& rect, Visit visit) {
        for (int y = Row(rect.dTop); y <= Row(rect.Bottom()); ++y) {
            for (int x = Column(rect.dLeft); x <= Column(rect.Right()); ++x)
                visit(m_cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nColumns) +
                              static_cast<std::size_t>(x)]);
        }
    }

    MapRect m_area;
    double m_dCell = 32;
    int m_nColumns = 1;
    int m_nRows = 1;
    std::vector<std::vector<std::size_t>> m_cells;
    std::vector<MapRect> m_rects;
    std::vector<unsigned> m_stamps;
    unsigned m_nStamp = 0;
};

// The area the requests' markers and the kept rectangles cover, within the bounds where
// there are some.
MapRect AreaOf(const std::vector<LabelRequest>& requests, const std::vector<MapRect>& kept,
               const MapRect& bounds) {
    if (bounds.dWidth > 0 && bounds.dHeight > 0)
        return bounds;
    double dLeft = 0, dTop = 0, dRight = 0, dBottom = 0;
    bool bFirst = true;
    const auto take = [&](const MapRect& rect) {
        dLeft = bFirst ? rect.dLeft : std::min(dLeft, rect.dLeft);
        dTop = bFirst ? rect.dTop : std::min(dTop, rect.dTop);
        dRight = bFirst ? rect.Right() : std::max(dRight, rect.Right());
        dBottom = bFirst ? rect.Bottom() : std::max(dBottom, rect.Bottom());
        bFirst = false;
    };
    for (const LabelRequest& request : requests)
        take(MarkerRect(request));
    for (const MapRect& rect : kept)
        take(rect);
    return {dLeft, dTop, dRight - dLeft, dBottom - dTop};
}

// The places touching a marker a label is tried at, in order: beside it first, where a name
// reads best, then above and below, then at its corners, level with its edge.
std::vector<MapRect> TouchingPlaces(const LabelRequest& request, double dOut) {
    const double x = request.at.x, y = request.at.y, r = request.dRadius;
    const double w = request.dWidth, h = request.dHeight, d = r + dOut;
    const double dRight = x + d, dLeft = x - d - w, dAbove = y - d - h, dBelow = y + d;
    return {
        {dRight, y - h / 2, w, h},    {dLeft, y - h / 2, w, h},      {x - w / 2, dAbove, w, h},
        {x - w / 2, dBelow, w, h},    {dRight, y - r - h / 2, w, h}, {dRight, y + r - h / 2, w, h},
        {dLeft, y - r - h / 2, w, h}, {dLeft, y + r - h / 2, w, h},  {x - r, dAbove, w, h},
        {x + r - w, dAbove, w, h},    {x - r, dBelow, w, h},         {x + r - w, dBelow, w, h},
    };
}

// The places a label standing off its marker is tried at, dOut beyond the marker's edge:
// the diagonals first, where a line leads out between neighbours beside and above it, then
// straight out, then the ways between. The label's nearest edge or corner faces the marker.
std::vector<MapRect> LeaderPlaces(const LabelRequest& request, double dOut) {
    constexpr std::array<double, 16> kDegrees = {-45,  -135, 45,    135,   0,      180,
                                                 -90,  90,   -22.5, -67.5, -112.5, -157.5,
                                                 22.5, 67.5, 112.5, 157.5};
    const double w = request.dWidth, h = request.dHeight, d = request.dRadius + dOut;
    std::vector<MapRect> places;
    for (double dDegrees : kDegrees) {
        const double dAngle = dDegrees * 3.14159265358979323846 / 180;
        const double dx = std::cos(dAngle), dy = std::sin(dAngle);
        const double x = request.at.x + dx * d, y = request.at.y + dy * d;
        const double dLeft = dx > 0.3 ? x : dx < -0.3 ? x - w : x - w / 2;
        const double dTop = dy > 0.3 ? y : dy < -0.3 ? y - h : y - h / 2;
        places.push_back({dLeft, dTop, w, h});
    }
    return places;
}

double Distance(MapPoint a, MapPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

MapPoint NearestPointOf(const MapRect& rect, MapPoint point) {
    return {std::clamp(point.x, rect.dLeft, rect.Right()),
            std::clamp(point.y, rect.dTop, rect.Bottom())};
}

// Whether two segments cross.
bool Cross(MapPoint a, MapPoint b, MapPoint c, MapPoint d) {
    const auto side = [](MapPoint p, MapPoint q, MapPoint r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

// The points of a segment a pixel apart, ends included.
template <typename Visit> bool AnyPointOf(MapPoint from, MapPoint to, Visit visit) {
    const int nSteps = std::max(1, static_cast<int>(std::ceil(Distance(from, to))));
    for (int k = 0; k <= nSteps; ++k) {
        const double t = static_cast<double>(k) / nSteps;
        if (visit(MapPoint{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}))
            return true;
    }
    return false;
}

} // namespace

double MapRect::GapTo(const MapRect& other) const {
    const double dx = std::max({0.0, other.dLeft - Right(), dLeft - other.Right()});
    const double dy = std::max({0.0, other.dTop - Bottom(), dTop - other.Bottom()});
    return std::hypot(dx, dy);
}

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

std::vector<std::optional<PlacedLabel>> PlaceLabels(const std::vector<LabelRequest>& requests,
                                                    const std::vector<MapRect>& kept,
                                                    const MapRect& bounds) {
    const MapRect area = AreaOf(requests, kept, bounds);
    RectGrid markers(area);
    for (const LabelRequest& request : requests)
        markers.Add(MarkerRect(request));
    std::vector<std::size_t> order(requests.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return requests[a].nPriority > requests[b].nPriority;
    });
    const bool bBounded = bounds.dWidth > 0 && bounds.dHeight > 0;

    // The kept rectangles are taken from the start, so that no label comes over them.
    RectGrid names(area);
    for (const MapRect& rect : kept)
        names.Add(rect);
    std::vector<PlacedLabel> leaders;
    std::vector<std::optional<PlacedLabel>> placed(requests.size());

    // A place is free when it stays clear of every other marker and every name, inside the
    // bounds.
    const auto free = [&](std::size_t nOwn, const MapRect& rect) {
        if (bBounded && (rect.dLeft < bounds.dLeft || rect.dTop < bounds.dTop ||
                         rect.Right() > bounds.Right() || rect.Bottom() > bounds.Bottom()))
            return false;
        if (markers.Any(rect.Grown(kLabelClearance), [&](std::size_t n, const MapRect& marker) {
                return n != nOwn && marker.GapTo(rect) < kLabelClearance;
            }))
            return false;
        return !names.Any(rect.Grown(kLabelSpacing), [&](std::size_t, const MapRect& name) {
            return name.GapTo(rect) < kLabelSpacing;
        });
    };
    // A leader line passes no other marker and no name or line placed before it.
    const auto clearLine = [&](std::size_t nOwn, MapPoint from, MapPoint to) {
        const MapRect span{std::min(from.x, to.x), std::min(from.y, to.y), std::abs(to.x - from.x),
                           std::abs(to.y - from.y)};
        const MapRect reach = span.Grown(kLeaderClearance);
        const auto nearLine = [&](const MapRect& rect) {
            return AnyPointOf(from, to, [&](MapPoint p) {
                return rect.GapTo({p.x, p.y, 0, 0}) < kLeaderClearance;
            });
        };
        if (markers.Any(reach, [&](std::size_t n, const MapRect& marker) {
                return n != nOwn && nearLine(marker);
            }))
            return false;
        if (names.Any(reach, [&](std::size_t, const MapRect& name) { return nearLine(name); }))
            return false;
        return std::none_of(leaders.begin(), leaders.end(), [&](const PlacedLabel& other) {
            return Cross(from, to, other.from, other.to);
        });
    };

    for (std::size_t i : order) {
        const LabelRequest& request = requests[i];
        if (request.dWidth <= 0 || request.dHeight <= 0)
            continue;
        for (const MapRect& rect : TouchingPlaces(request, kLabelTouch)) {
            if (free(i, rect)) {
                placed[i] = PlacedLabel{rect, false, {}, {}};
                break;
            }
        }
        // A seat's or the selection's name may stand off its marker, a line leading to it.
        for (std::size_t r = 0; !placed[i] && request.nPriority > 0 && r < kLeaderReaches.size();
             ++r) {
            for (const MapRect& rect : LeaderPlaces(request, kLeaderReaches[r])) {
                if (!free(i, rect))
                    continue;
                const MapPoint to = NearestPointOf(rect, request.at);
                const double dLength = Distance(request.at, to);
                const MapPoint from{
                    request.at.x + (to.x - request.at.x) * request.dRadius / dLength,
                    request.at.y + (to.y - request.at.y) * request.dRadius / dLength};
                if (!clearLine(i, from, to))
                    continue;
                placed[i] = PlacedLabel{rect, true, from, to};
                leaders.push_back(*placed[i]);
                break;
            }
        }
        if (placed[i])
            names.Add(placed[i]->rect);
    }
    return placed;
}
