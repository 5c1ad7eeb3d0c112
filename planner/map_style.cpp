/*
 * Turns a seat's entry in the style table into corner offsets from the marker's centre.
 */
#include "planner/map_style.h"

#include <cmath>
#include <numbers>

std::vector<MapPoint> MarkerCorners(Seat seat) {
    const MarkerStyle& style = MarkerStyleOf(seat);
    std::vector<MapPoint> corners;
    if (style.shape == MarkerShape::Star) {
        const int nCorners = 2 * style.nPoints;
        for (int k = 0; k < nCorners; ++k) {
            // With both parts negated below, k = 0 lands at (0, -dSize), the top as y grows
            // downward; later corners run clockwise.
            const double dAngle = std::numbers::pi / 2 + k * 2 * std::numbers::pi / nCorners;
            const double dReach = k % 2 == 0 ? style.dSize : style.dInner;
            corners.push_back({-std::cos(dAngle) * dReach, -std::sin(dAngle) * dReach});
        }
    } else if (style.shape == MarkerShape::Square) {
        const double d = style.dSize;
        corners = {{-d, -d}, {d, -d}, {d, d}, {-d, d}};
    }
    return corners;
}
