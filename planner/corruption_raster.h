#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/corruption_computation.h"
#include "model/empire.h"
#include "planner/map_view.h"

class EmpireCalculation;

// A picture as plain pixels, row after row from the top, each 0xAARRGGBB: what a window
// wraps in its own image type and a page copies into a canvas.
struct PixelBuffer {
    int nWidth = 0;
    int nHeight = 0;
    std::vector<std::uint32_t> pixels;

    // For x and y inside the picture.
    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(nWidth) +
                      static_cast<std::size_t>(x)];
    }
};

inline constexpr std::uint32_t kOutsideColour = 0xFFECEEF1;  // the view around the map
inline constexpr std::uint32_t kNoEmpireColour = 0xFFC8C8C8; // the map with nothing worked out
inline constexpr std::uint32_t kContourColour = 0xFF282828;

// The percentages where a contour is drawn, between the bands of the colouring.
inline constexpr std::array<int, 4> kContourSteps = {25, 50, 75, 95};

// Green for none through yellow to red for the 95 % cap (hue from a third of the circle down
// to none, at 0.6 saturation and 0.95 value); beyond the cap as at it.
std::uint32_t PercentColour(int nPercent);

// What the map shows at each position: the corruption a city founded there would have.
struct NewCityOutlook {
    EmpireCity city;            // its buildings and flags; its position and seat are not read
    bool bDistanceOnly = false; // the distance part alone rather than the total
};

// The corruption a city founded at a position would have, as the map colours it there;
// nothing where the empire cannot be worked out or the position is out of range.
std::optional<CorruptionResults> NewCityResultsAt(const EmpireCalculation& calculation,
                                                  const NewCityOutlook& outlook,
                                                  MapPosition position);

// Fills the buffer at the view's size: each pixel of the map takes the colour of the percentage
// the new city would have at the position under its centre, with a contour where its band
// differs from the pixel's to the left or above; outside the map the view's background. An
// empire that cannot be worked out leaves the map grey.
void PaintCorruption(const EmpireCalculation& calculation, const NewCityOutlook& outlook,
                     const MapView& view, PixelBuffer& buffer);
