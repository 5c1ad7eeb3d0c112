#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/empire.h"
#include "planner/corruption_raster.h"
#include "planner/empire_editor.h"
#include "planner/map_labels.h"
#include "planner/map_view.h"

class EmpireCalculation;

// The map's words and where its fixed texts stand, once for the window and the page: the
// corner labels, the legends, the readout under the pointer and the notes on what keeps the
// map from being read as it stands.

// What the map does with the mouse, the keys and a finger.
std::string MapHint();

// A corner label: its text and the point it is set against. A label with nAlign -1 ends at
// the point, 0 is centred on it, +1 starts at it; it is centred on the point up and down.
struct MapCornerLabel {
    std::string text;
    MapPoint at;
    int nAlign = 0;
};

// The labels of the north, east and west corners: "N 0, 0" and the map's extent.
std::array<MapCornerLabel, 3> MapCornerLabels(const MapView& view);

// The rectangle a corner label of that size covers: no city's name may take it.
MapRect CornerLabelRect(const MapCornerLabel& label, double dWidth, double dHeight);

// The colours' legend: its title, and what the colours assume of the new city, on two lines.
std::string MapLegendTitle(bool bDistanceOnly);
std::array<std::string, 2> MapLegendAssumed(const EmpireCity& newcomer);
// The percentages the colour bar marks: none, then the contours.
std::array<int, kContourSteps.size() + 1> MapLegendSteps();

// The markers' legend, a row for each of the capital, the palace, a city, and the selection.
struct MapMarkerRow {
    Seat seat;
    bool bSelected;
    std::string text;
};
std::array<MapMarkerRow, 4> MapMarkerLegend();

// What the readout under the pointer says of a position, one line each: where it is, and the
// corruption a city founded there would have with its two parts.
std::array<std::string, 3> MapReadout(const EmpireCalculation& calculation,
                                      const NewCityOutlook& outlook, MapPosition position);
// What the readout says under a point of the view: of the city whose marker is there, its
// name (and seat), where it stands, and its corruption with its two parts; else of the
// position, as MapReadout; nothing off the map and off every city.
std::array<std::string, 3> MapReadoutAt(const EmpireEditor& editor, const NewCityOutlook& outlook,
                                        const MapView& view, MapPoint point);
// The readout's widest line, to size its box once.
std::string MapReadoutWidest();

// The notes under the legend: why no corruption is shown (empty when it is), and the cities
// standing beyond the map size, which make the map drawn larger (empty with none).
std::string MapNoCorruptionNote(const EmpireCalculation& calculation, const std::string& problem);
std::string MapBeyondSizeNote(const Empire& empire);
// The same notes folded to fit beside the map where they cannot in full: their first words.
std::string MapNoCorruptionNoteFolded();
std::string MapBeyondSizeNoteFolded(const Empire& empire);

// What Undo calls a city moved on the map, by a drag or the arrows.
std::string MapMoveText(const std::string& cityName);
// What the map says when a city cannot step where an arrow sends it.
std::string MapStaysText(const std::string& cityName, const std::string& why);
// What the map says when a city dragged stops short of where the pointer is, at a position.
std::string MapStopsText(const std::string& cityName, MapPosition at, const std::string& why);
// What Undo calls a city founded on the map.
std::string MapFoundText(std::string_view cityName);
