/*
 * Builds the text shown on and around the map, and works out where the corner labels stand. The
 * functions keep no state: each call reads the view, empire or calculation it is given and returns
 * fresh strings, passing fixed wording through Words or WordsPlural and numbers through
 * NumberText. For the readout, a point is first tried against the cities and only then turned into
 * a position. An empty string or line means there is nothing to say.
 */
#include "planner/map_text.h"

#include "model/empire_calculation.h"
#include "planner/city_columns.h"
#include "planner/number_text.h"
#include "planner/planner_text.h"
#include "planner/planner_words.h"

namespace {

using planner::NumberText;

constexpr double kCornerGap = 4; // between a corner of the map and its label

} // namespace

std::string MapHint() {
    return Words("Click a city to select it, drag it to move it, the arrow keys step it; "
                 "Ctrl+click (or a long press) founds a city; the wheel (or a pinch) zooms, "
                 "dragging the map pans.");
}

// Positions reach half a step to either side, so the diamond's corners lie at -0.5 and at the
// extent plus 0.5, not on the outermost positions themselves. The north label is centred on its
// point, hence its lift of 11 pixels clear of the corner; the side labels grow away from the map.
std::array<MapCornerLabel, 3> MapCornerLabels(const MapView& view) {
    const MapPosition extent = view.Extent();
    const MapPoint north = view.PointOf(-0.5, -0.5);
    const MapPoint east = view.PointOf(extent.nPosNwSe + 0.5, -0.5);
    const MapPoint west = view.PointOf(-0.5, extent.nPosNeSw + 0.5);
    return {{
        {Words("N  0, 0"), {north.x, north.y - 11}, 0},
        {Words("NW-SE %1", {NumberText(extent.nPosNwSe)}), {east.x + kCornerGap, east.y}, 1},
        {Words("NE-SW %1", {NumberText(extent.nPosNeSw)}), {west.x - kCornerGap, west.y}, -1},
    }};
}

// Turns the label's anchor into a top left corner. A label 60 by 15 set against (300, 50) with
// nAlign -1 gets left 240 and top 42.5, so its right edge ends at the point.
MapRect CornerLabelRect(const MapCornerLabel& label, double dWidth, double dHeight) {
    const double dLeft = label.nAlign > 0   ? label.at.x
                         : label.nAlign < 0 ? label.at.x - dWidth
                                            : label.at.x - dWidth / 2;
    return {dLeft, label.at.y - dHeight / 2, dWidth, dHeight};
}

std::string MapLegendTitle(bool bDistanceOnly) {
    return bDistanceOnly ? Words("Distance part for a new city (%)")
                         : Words("Corruption of a new city (%)");
}

std::array<std::string, 2> MapLegendAssumed(const EmpireCity& newcomer) {
    // One text with its count, since a language may inflect the noun after "with" (German
    // "mit 2 Gebäuden").
    return {WordsPlural("founded with %1 building,", "founded with %1 buildings,",
                        newcomer.nBuildings, {NumberText(newcomer.nBuildings)}),
            Words("%1, %2", {newcomer.bConnected ? Words("connected") : Words("not connected"),
                             newcomer.bWltk ? Words("WLTK") : Words("no WLTK")})};
}

// The first entry stays 0 from the value initialisation, which is the "none" mark; the contours
// follow one place later.
std::array<int, kContourSteps.size() + 1> MapLegendSteps() {
    std::array<int, kContourSteps.size() + 1> steps{};
    for (std::size_t i = 0; i < kContourSteps.size(); ++i)
        steps[i + 1] = kContourSteps[i];
    return steps;
}

std::array<MapMarkerRow, 4> MapMarkerLegend() {
    return {{
        {Seat::Capital, false, Words("Capital")},
        {Seat::ForbiddenPalace, false, Words("Forbidden Palace")},
        {Seat::None, false, Words("City")},
        {Seat::None, true, Words("Selected")},
    }};
}

std::array<std::string, 3> MapReadout(const EmpireCalculation& calculation,
                                      const NewCityOutlook& outlook, MapPosition position) {
    std::string where =
        Words("At %1, %2", {NumberText(position.nPosNwSe), NumberText(position.nPosNeSw)});
    // Without a result the position is still named, and the third line stays empty.
    const std::optional<CorruptionResults> results =
        NewCityResultsAt(calculation, outlook, position);
    if (!results)
        return {std::move(where), Words("no corruption worked out"), {}};
    return {std::move(where), Words("a new city: %1 % corruption", {NumberText(results->nTotal)}),
            Words("distance part %1 %, city count part %2 %",
                  {NumberText(results->nDistance), NumberText(results->nCities)})};
}

// A city's marker wins over the ground below it, so a point just off the map can still read out a
// city.
std::array<std::string, 3> MapReadoutAt(const EmpireEditor& editor, const NewCityOutlook& outlook,
                                        const MapView& view, MapPoint point) {
    const std::size_t nCity = view.CityNear(editor.GetEmpire().cities, point);
    if (nCity == kNoCity) {
        if (const std::optional<MapPosition> position = view.PositionAt(point))
            return MapReadout(editor.Calculation(), outlook, *position);
        return {};
    }
    const EmpireCity& city = editor.GetEmpire().cities[nCity];
    const std::string name = planner::CityName(editor, nCity);
    const std::string where = NumberText(city.nPosNwSe), across = NumberText(city.nPosNeSw);
    std::string heading =
        city.seat == Seat::None
            ? Words("%1 at %2, %3", {name, where, across})
            : Words("%1 (%2) at %3, %4", {name, planner::SeatTitle(city.seat), where, across});
    const EmpireCalculation& calculation = editor.Calculation();
    // Standings are looked up by the city's index in the empire, so both the worked out state and
    // the size are checked before indexing; otherwise the city is still named, without figures.
    if (!calculation.IsWorkedOut() || nCity >= calculation.Standings().size())
        return {std::move(heading), Words("no corruption worked out"), {}};
    const CorruptionResults& results = calculation.Standings()[nCity].results;
    return {std::move(heading), Words("corruption %1 %", {NumberText(results.nTotal)}),
            Words("distance part %1 %, city count part %2 %",
                  {NumberText(results.nDistance), NumberText(results.nCities)})};
}

// Uses the same wording as the third line of both readouts, with three-digit figures; a change to
// that wording belongs here too, or the box is sized for another text.
std::string MapReadoutWidest() {
    return Words("distance part %1 %, city count part %2 %", {"100", "100"});
}

std::string MapNoCorruptionNote(const EmpireCalculation& calculation, const std::string& problem) {
    if (calculation.IsWorkedOut())
        return {};
    return Words("No corruption shown: %1", {problem});
}

// A city counts once either coordinate exceeds the size: with a width of 100, position 100 does
// not count and 101 does. The count is passed twice, once to choose the plural form and once as
// the text for %1.
std::string MapBeyondSizeNote(const Empire& empire) {
    const std::size_t nBeyond = CitiesBeyondMapSize(empire).size();
    const std::string width = NumberText(empire.settings.m_nMapWidth);
    const std::string height = NumberText(empire.settings.m_nMapHeight);
    if (nBeyond == 0)
        return {};
    return WordsPlural("%1 city beyond the map size of %2 × %3: the map is drawn larger",
                       "%1 cities beyond the map size of %2 × %3: the map is drawn larger", nBeyond,
                       {NumberText(nBeyond), width, height});
}

// Takes no calculation and is never empty, unlike the full note, so the caller has to know that
// the note applies.
std::string MapNoCorruptionNoteFolded() {
    return Words("No corruption shown");
}

std::string MapBeyondSizeNoteFolded(const Empire& empire) {
    const std::size_t nBeyond = CitiesBeyondMapSize(empire).size();
    if (nBeyond == 0)
        return {};
    return WordsPlural("%1 city beyond the map size", "%1 cities beyond the map size", nBeyond,
                       {NumberText(nBeyond)});
}

// A move on the map is named as a position typed into the table.
std::string MapMoveText(const std::string& cityName) {
    // The pos_nwse column stands for the whole move, whichever coordinate changed. The lookup is
    // dereferenced unchecked, so that column has to exist.
    return planner::CellEditText(*FindCityColumn(kPosNwSeColumn), cityName);
}

std::string MapStaysText(const std::string& cityName, const std::string& why) {
    return Words("%1 stays: %2", {cityName, why});
}

std::string MapStopsText(const std::string& cityName, MapPosition at, const std::string& why) {
    return Words("%1 stops at %2, %3: %4",
                 {cityName, NumberText(at.nPosNwSe), NumberText(at.nPosNeSw), why});
}

std::string MapFoundText(std::string_view cityName) {
    return Words("Found %1", {cityName});
}
