#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/empire.h"
#include "planner/map_view.h"

// How the map's markers, names and legends look, read by the desktop's map and the page's
// alike, so that the two draw the same picture. Colours are 0xAARRGGBB, as the raster's;
// lengths are in the view's pixels.

enum class MarkerShape { Dot, Star, Square };

struct MarkerStyle {
    MarkerShape shape = MarkerShape::Dot;
    std::uint32_t fill = 0;
    // The dot's radius, the star's outer points' reach or the square's half side.
    double dSize = 0;
    double dInner = 0; // the star's inner corners' reach
    int nPoints = 0;   // the star's points
    // How far the marker reaches from its centre, its outline included: names are kept off
    // a square this wide, and the selection's ring stands this far out and more.
    double dReach = 0;
    int nLayer = 0; // drawn over every marker of a lower layer
};

struct SelectionRingStyle {
    double dOffset = 0; // beyond the marker's reach
    double dWidth = 0;
    std::uint32_t colour = 0;
    std::uint32_t colourOnDark = 0; // on a page in the dark scheme
};

// The names beside the markers and the corner labels, in a halo that keeps them readable
// over any colour of the map.
struct LabelStyle {
    int nFontPixels = 0;
    const char* pFamily = "";
    double dHeight = 0; // a name's box: the font's line and its halo
    double dHaloWidth = 0;
    std::uint32_t halo = 0;
    std::uint32_t ink = 0;     // a city's name
    std::uint32_t seatInk = 0; // a seat's name
};

// The legends: each marker's swatch, and the colour bar with its steps.
struct LegendStyle {
    int nSwatch = 0; // a marker's swatch is a square this wide, the marker in its middle
    int nBarWidth = 0;
    int nNarrowBarWidth = 0; // on a page as narrow as a phone
    int nBarHeight = 0;
    int nTick = 0; // how far a step's mark reaches below the bar
    int nTickFontPixels = 0;
};

struct MapStyle {
    std::array<MarkerStyle, 3> markers; // by Seat: a city, the capital, the Forbidden Palace
    std::uint32_t outline = 0;          // every marker's outline
    double dOutlineWidth = 0;
    SelectionRingStyle ring;
    LabelStyle label;
    LegendStyle legend;
    double dZoomStep = 1; // the zoom of one notch of the wheel
};

inline constexpr MapStyle kMapStyle = {
    .markers = {{
        {.shape = MarkerShape::Dot, .fill = 0xFFFFFFFF, .dSize = 4, .dReach = 4.5, .nLayer = 0},
        {.shape = MarkerShape::Star,
         .fill = 0xFFF5C400,
         .dSize = 9,
         .dInner = 4,
         .nPoints = 5,
         .dReach = 9.5,
         .nLayer = 2},
        {.shape = MarkerShape::Square, .fill = 0xFF8E44AD, .dSize = 6, .dReach = 6.5, .nLayer = 1},
    }},
    .outline = 0xFF000000,
    .dOutlineWidth = 1.2,
    .ring = {.dOffset = 5, .dWidth = 2.5, .colour = 0xFF1E64FF, .colourOnDark = 0xFF7AA7FF},
    .label = {.nFontPixels = 12,
              .pFamily = "sans-serif",
              .dHeight = 15,
              .dHaloWidth = 3,
              .halo = 0xD2FFFFFF,
              .ink = 0xFF1E1E1E,
              .seatInk = 0xFF000000},
    .legend = {.nSwatch = 24,
               .nBarWidth = 200,
               .nNarrowBarWidth = 140,
               .nBarHeight = 12,
               .nTick = 3,
               .nTickFontPixels = 11},
    .dZoomStep = 1.25,
};

inline const MarkerStyle& MarkerStyleOf(Seat seat) {
    return kMapStyle.markers[static_cast<std::size_t>(seat)];
}

// The selection's ring round a marker: its radius, to the middle of its pen.
inline double SelectionRingRadius(Seat seat) {
    return MarkerStyleOf(seat).dReach + kMapStyle.ring.dOffset;
}

// The corners of a seat's marker round its centre, north up, in drawing order: the star's
// points and inner corners from its top point, or the square's; none for a city's dot.
std::vector<MapPoint> MarkerCorners(Seat seat);
