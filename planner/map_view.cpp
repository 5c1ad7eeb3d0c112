#include "planner/map_view.h"

#include <algorithm>
#include <cmath>

namespace {

// A coordinate's whole position from its fraction (see MapRow), held to the range first so
// that it fits an int.
int WholePosition(double dPos, double dMin, double dMax) {
    return static_cast<int>(std::floor(std::clamp(dPos, dMin, dMax)));
}

} // namespace

MapPosition MapExtentOf(const Empire& empire) {
    MapPosition extent{std::clamp(empire.settings.m_nMapWidth, 1, kPositionRange.nMax),
                       std::clamp(empire.settings.m_nMapHeight, 1, kPositionRange.nMax)};
    for (const EmpireCity& city : empire.cities) {
        extent.nPosNwSe = std::max(extent.nPosNwSe, std::min(city.nPosNwSe, kPositionRange.nMax));
        extent.nPosNeSw = std::max(extent.nPosNeSw, std::min(city.nPosNeSw, kPositionRange.nMax));
    }
    return extent;
}

std::vector<std::size_t> CitiesBeyondMapSize(const Empire& empire) {
    std::vector<std::size_t> beyond;
    for (std::size_t i = 0; i < empire.cities.size(); ++i) {
        const EmpireCity& city = empire.cities[i];
        if (city.nPosNwSe > empire.settings.m_nMapWidth ||
            city.nPosNeSw > empire.settings.m_nMapHeight)
            beyond.push_back(i);
    }
    return beyond;
}

void MapView::SetViewSize(int nWidth, int nHeight) {
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    Refit();
}

// An area fitted stays fitted; a view the player moved shows the whole map again.
void MapView::SetExtent(MapPosition extent) {
    if (extent == m_extent)
        return;
    m_extent = extent;
    if (m_fit == Fit::None)
        m_fit = Fit::WholeMap;
    Refit();
}

void MapView::FitToView() {
    m_fit = Fit::WholeMap;
    Refit();
}

void MapView::FitArea(MapArea area) {
    m_fit = Fit::Area;
    m_area = area;
    Refit();
}

void MapView::Refit() {
    if (m_fit == Fit::WholeMap) {
        FitWholeMap();
        return;
    }
    if (m_fit != Fit::Area)
        return;
    const double dWhole = FittedScale();
    const double dAcross = std::max(m_area.dRight - m_area.dLeft, 1.0);
    const double dDown = std::max(m_area.dBottom - m_area.dTop, 1.0);
    const double dScale = std::min(std::max(1, m_nWidth - 2 * kMargin) / dAcross,
                                   std::max(1, m_nHeight - 2 * kMargin) / dDown);
    // An area as large as the map, or larger, is the map.
    if (dScale <= dWhole) {
        FitWholeMap();
        return;
    }
    m_dScale = std::min(dScale, dWhole * kMaxZoom);
    m_origin = {m_nWidth / 2.0 - (m_area.dLeft + m_area.dRight) / 2 * m_dScale,
                m_nHeight / 2.0 - (m_area.dTop + m_area.dBottom) / 2 * m_dScale};
}

MapView MapView::AtPixelRatio(double dRatio) const {
    MapView view = *this;
    view.m_nWidth = static_cast<int>(std::lround(m_nWidth * dRatio));
    view.m_nHeight = static_cast<int>(std::lround(m_nHeight * dRatio));
    view.m_origin = {m_origin.x * dRatio, m_origin.y * dRatio};
    view.m_dScale = m_dScale * dRatio;
    view.m_fit = Fit::None;
    return view;
}

// The scale at which the map's diamond, corner to corner, fills the room the margins leave.
double MapView::FittedScale() const {
    const double dRoom = std::max(1, std::min(m_nWidth - 2 * kSideMargin, m_nHeight - 2 * kMargin));
    return dRoom / (m_extent.nPosNwSe + m_extent.nPosNeSw + 1.0);
}

void MapView::FitWholeMap() {
    const double dSpan = m_extent.nPosNwSe + m_extent.nPosNeSw + 1.0;
    m_dScale = FittedScale();
    m_origin = {(m_nWidth - dSpan * m_dScale) / 2 + (m_extent.nPosNeSw + 0.5) * m_dScale,
                (m_nHeight - dSpan * m_dScale) / 2 + 0.5 * m_dScale};
}

void MapView::ZoomBy(double dFactor, MapPoint around) {
    const double dFit = FittedScale();
    const double dScale = std::clamp(m_dScale * dFactor, dFit * kMinZoom, dFit * kMaxZoom);
    const double dRatio = dScale / m_dScale;
    m_origin = {around.x - (around.x - m_origin.x) * dRatio,
                around.y - (around.y - m_origin.y) * dRatio};
    m_dScale = dScale;
    m_fit = Fit::None;
}

void MapView::PanBy(double dx, double dy) {
    m_origin = {m_origin.x + dx, m_origin.y + dy};
    m_fit = Fit::None;
}

MapPoint MapView::PointOf(double dPosNwSe, double dPosNeSw) const {
    return {m_origin.x + (dPosNwSe - dPosNeSw) * m_dScale,
            m_origin.y + (dPosNwSe + dPosNeSw) * m_dScale};
}

std::optional<MapPosition> MapView::PositionAt(MapPoint point) const {
    // Past the range the answer is off the map whatever it is: kept one beyond it.
    const MapPosition position =
        RoundedPosition(point, kPositionRange.nMin - 1.0, kPositionRange.nMax + 1.0);
    if (position.nPosNwSe < 0 || position.nPosNeSw < 0 || position.nPosNwSe > m_extent.nPosNwSe ||
        position.nPosNeSw > m_extent.nPosNeSw)
        return std::nullopt;
    return position;
}

MapPosition MapView::NearestPosition(MapPoint point) const {
    return RoundedPosition(point, kPositionRange.nMin, kPositionRange.nMax);
}

// A point is taken for the centre of a pixel half a pixel up and left of it, and worked out
// as the painter works out that pixel, so that the two never disagree at a square's edge.
MapPosition MapView::RoundedPosition(MapPoint point, double dMin, double dMax) const {
    const MapRow row = RowThrough(point.y - 0.5);
    const double dx = point.x - 0.5;
    return {WholePosition(row.dNwSe + dx * row.dStep, dMin, dMax),
            WholePosition(row.dNeSw - dx * row.dStep, dMin, dMax)};
}

MapRow MapView::RowAt(int y) const {
    return RowThrough(y);
}

MapRow MapView::RowThrough(double y) const {
    const double dSum = (y + 0.5 - m_origin.y) / m_dScale; // pos_nwse + pos_nesw
    const double dDiff = (0.5 - m_origin.x) / m_dScale;    // pos_nwse - pos_nesw at x = 0
    return {(dSum + dDiff) / 2 + 0.5, (dSum - dDiff) / 2 + 0.5, 1.0 / (2 * m_dScale)};
}

std::size_t MapView::CityNear(const std::vector<EmpireCity>& cities, MapPoint point) const {
    std::size_t nNearest = kNoCity;
    double dBest = kHitRadius * kHitRadius;
    for (std::size_t i = 0; i < cities.size(); ++i) {
        const MapPoint at = PointOf(cities[i].nPosNwSe, cities[i].nPosNeSw);
        const double dSquare =
            (at.x - point.x) * (at.x - point.x) + (at.y - point.y) * (at.y - point.y);
        if (dSquare < dBest || (dSquare == dBest && cities[i].seat != Seat::None)) {
            dBest = dSquare;
            nNearest = i;
        }
    }
    return nNearest;
}

std::vector<std::size_t> MapView::CitiesInView(const std::vector<EmpireCity>& cities) const {
    constexpr double kNear = 40; // a name beside a marker just off the view still shows
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < cities.size(); ++i) {
        const MapPoint at = PointOf(cities[i].nPosNwSe, cities[i].nPosNeSw);
        if (at.x >= -kNear && at.x < m_nWidth + kNear && at.y >= -kNear && at.y < m_nHeight + kNear)
            shown.push_back(i);
    }
    return shown;
}
