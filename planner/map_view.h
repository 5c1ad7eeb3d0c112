#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "model/empire.h"

// A point in the view, in pixels from its top left corner.
struct MapPoint {
    double x = 0;
    double y = 0;

    friend bool operator==(const MapPoint&, const MapPoint&) = default;
};

// A whole position on the map: pos_nwse and pos_nesw.
struct MapPosition {
    int nPosNwSe = 0;
    int nPosNeSw = 0;

    friend bool operator==(const MapPosition&, const MapPosition&) = default;
};

// A step on the map, north up, by the arrow key that makes it: up, down, right, left.
struct MapStep {
    int nPosNwSe = 0;
    int nPosNeSw = 0;
};
inline constexpr std::array<MapStep, 4> kArrowSteps = {{{-1, -1}, {1, 1}, {1, -1}, {-1, 1}}};

// The map's largest positions shown: the empire's map size, stretched to take in any city
// standing beyond it, and held to kPositionRange.
MapPosition MapExtentOf(const Empire& empire);

// The cities standing beyond the empire's map size, by index: the reason a map is drawn
// larger than its settings say.
std::vector<std::size_t> CitiesBeyondMapSize(const Empire& empire);

// One row of pixels mapped back onto the map: the positions at the centre of its first pixel,
// shifted by a half so that their floors are the whole positions (position n covers n - 1/2
// to n + 1/2), and how far each pixel to the right moves them (pos_nwse by +dStep, pos_nesw
// by -dStep).
struct MapRow {
    double dNwSe = 0;
    double dNeSw = 0;
    double dStep = 1;
};

// A part of the map to fit in a view, in position steps from the point of position 0, 0:
// across to the east (pos_nwse - pos_nesw) and down (pos_nwse + pos_nesw).
struct MapArea {
    double dLeft = 0;
    double dTop = 0;
    double dRight = 0;
    double dBottom = 0;
};

// How the map lies in a view of some pixels: north up, positions running along the two
// diagonals from the north corner, pos_nwse down to the east and pos_nesw down to the west,
// so that the map is a diamond. A position is drawn as a small diamond: a step along either
// diagonal moves a scale across and a scale down. The view fits the map in the middle, with room
// for the corner labels, or a part of it (the empire's cities), until the player zooms or pans;
// after that it keeps where it was put until it is fitted again, or until the map's extent
// changes. A fitted view fits the same again as its size changes.
class MapView {
public:
    static constexpr int kMargin = 24;      // above and below a fitted map, and round an area
    static constexpr int kSideMargin = 84;  // beside it: the corner labels need the room
    static constexpr double kMinZoom = 0.5; // of the fitted scale
    static constexpr double kMaxZoom = 64.0;
    static constexpr double kHitRadius = 9.0; // how near a city a click or a touch takes it

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    // A fitted view fits the map to its new size.
    void SetViewSize(int nWidth, int nHeight);

    const MapPosition& Extent() const { return m_extent; }
    // Another extent fits the map to the view anew; the same one changes nothing.
    void SetExtent(MapPosition extent);

    bool IsFitted() const { return m_fit != Fit::None; }
    // Fits the whole map.
    void FitToView();
    // Fits the area, no smaller than the whole map fitted and no larger than kMaxZoom of that.
    void FitArea(MapArea area);
    bool IsAreaFitted() const { return m_fit == Fit::Area; }
    // Follows the view's size again from its next change (of the view or of the extent),
    // leaving the map where it is until then.
    void FollowViewSize() { m_fit = Fit::WholeMap; }
    // Scales by dFactor, held between kMinZoom and kMaxZoom of the fitted scale, keeping the
    // map under the point around where it was.
    void ZoomBy(double dFactor, MapPoint around);
    void PanBy(double dx, double dy);

    // Pixels across (and down) per position step.
    double Scale() const { return m_dScale; }
    // The same view in pixels dRatio times as small (the screen's pixels, where a view's
    // pixel is several of them): a painter that fills those pixels sees the same map.
    MapView AtPixelRatio(double dRatio) const;

    // Where a position is drawn, at the middle of its diamond; fractions reach between them.
    MapPoint PointOf(double dPosNwSe, double dPosNeSw) const;
    // The position whose diamond holds a point; nothing off the map.
    std::optional<MapPosition> PositionAt(MapPoint point) const;
    // The position nearest a point, on the map or past its edge, held to kPositionRange: where
    // a city dragged there goes.
    MapPosition NearestPosition(MapPoint point) const;
    // The pixel row y for a painter that walks it pixel by pixel. PositionAt the centre of a
    // pixel gives the very position the row gives there.
    MapRow RowAt(int y) const;

    // The city whose marker is nearest the point within kHitRadius, a seat winning a tie with
    // a city drawn under it; kNoCity where none is that near.
    std::size_t CityNear(const std::vector<EmpireCity>& cities, MapPoint point) const;
    // The cities near enough the view to show a part of their marker or name.
    std::vector<std::size_t> CitiesInView(const std::vector<EmpireCity>& cities) const;

private:
    MapRow RowThrough(double y) const;
    MapPosition RoundedPosition(MapPoint point, double dMin, double dMax) const;
    double FittedScale() const;
    void Refit();
    void FitWholeMap();

    enum class Fit { None, WholeMap, Area };
    int m_nWidth = 0;
    int m_nHeight = 0;
    MapPosition m_extent{100, 100};
    MapPoint m_origin;
    double m_dScale = 1.0;
    Fit m_fit = Fit::WholeMap;
    MapArea m_area;
};
