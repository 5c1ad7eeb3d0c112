#include <emscripten/val.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/json_text.h"
#include "model/empire_calculation.h"
#include "planner/corruption_raster.h"
#include "planner/map_labels.h"
#include "planner/map_style.h"
#include "planner/map_text.h"
#include "planner/map_view.h"
#include "planner/planner_text.h"
#include "planner/planner_words.h"
#include "planner_web/page_instance.h"
#include "planner_web/script_calls.h"

// The map's side of the page (planner_web/script_calls.h): what the script of planner_map.js
// calls. The view (its zoom and pan), the colours and the drag in progress live here, as the
// Qt map keeps them.

using emscripten::val;

namespace map_calls {

// The merge key of a city's drag, and of an arrow's step, which is an edit of its own.
constexpr int kDragGesture = 1;
constexpr int kArrowGesture = 2;

struct MapState {
    MapView view;
    PixelBuffer buffer;
    std::vector<std::uint8_t> rgba;
    // By city in view: x, y, seat, selected (1 or 0).
    std::vector<double> markers;
    std::vector<std::size_t> shown;
    std::vector<std::size_t> named; // the cities in view whose names are wanted
    std::vector<double> placed;     // left and top of each named city's name, or NaN
    NewCityOutlook outlook{EmpireEditor::NewCity()};
    std::size_t nSelected = kNoCity;
    std::size_t nDragCity = kNoCity;
    // The table's cells as the page shows them, by city and column, while a drag runs.
    std::vector<std::vector<std::string>> cells;
};

MapState& State() {
    static MapState state;
    return state;
}

EmpirePage& Page() {
    return ThePage();
}

const EmpireEditor& Editor() {
    return ThePage().Editor();
}

// The colours a new city would have across a map of the size given, as RGBA bytes for a
// canvas (the ground around the map transparent, so the page shows through), and the markers
// of the cities in view with the names to be placed (MapPixels and MapMarkers give the first
// two). A drag keeps the extent, and so the map, still under the pointer.
std::string Map(int nWidth, int nHeight, int nSelected) {
    MapState& s = State();
    const EmpireEditor& editor = Editor();
    const std::vector<EmpireCity>& cities = editor.GetEmpire().cities;
    s.nSelected = nSelected >= 0 && static_cast<std::size_t>(nSelected) < cities.size()
                      ? static_cast<std::size_t>(nSelected)
                      : kNoCity;
    if (s.nDragCity == kNoCity)
        s.view.SetExtent(MapExtentOf(editor.GetEmpire()));
    s.view.SetViewSize(nWidth, nHeight);
    PaintCorruption(editor.Calculation(), s.outlook, s.view, s.buffer);
    s.rgba.resize(s.buffer.pixels.size() * 4);
    std::uint8_t* pOut = s.rgba.data();
    for (const std::uint32_t argb : s.buffer.pixels) {
        const bool bOutside = argb == kOutsideColour;
        pOut[0] = static_cast<std::uint8_t>(argb >> 16);
        pOut[1] = static_cast<std::uint8_t>(argb >> 8);
        pOut[2] = static_cast<std::uint8_t>(argb);
        pOut[3] = bOutside ? 0 : static_cast<std::uint8_t>(argb >> 24);
        pOut += 4;
    }
    s.shown = s.view.CitiesInView(cities);
    s.markers.clear();
    s.named.clear();
    JsonText map;
    map.BeginObject().Key("names").BeginArray();
    const bool bNameAll = cities.size() <= kMaxNamedCities;
    for (std::size_t i : s.shown) {
        const EmpireCity& city = cities[i];
        const MapPoint at = s.view.PointOf(city.nPosNwSe, city.nPosNeSw);
        const bool bSelected = i == s.nSelected;
        s.markers.insert(s.markers.end(), {at.x, at.y, static_cast<double>(city.seat),
                                           bSelected ? 1.0 : 0.0, static_cast<double>(i)});
        if (bNameAll || bSelected || city.seat != Seat::None) {
            s.named.push_back(i);
            map.Value(Page().CityName(i));
        }
    }
    map.EndArray().Key("corners").BeginArray();
    for (const MapCornerLabel& label : MapCornerLabels(s.view)) {
        map.BeginObject()
            .Field("text", label.text)
            .Field("x", label.at.x)
            .Field("y", label.at.y)
            .Field("align", label.nAlign)
            .EndObject();
    }
    // The map's edge, from its north corner round by the east.
    const MapPosition extent = s.view.Extent();
    map.EndArray().Key("outline").BeginArray();
    for (const MapPoint& corner :
         {s.view.PointOf(-0.5, -0.5), s.view.PointOf(extent.nPosNwSe + 0.5, -0.5),
          s.view.PointOf(extent.nPosNwSe + 0.5, extent.nPosNeSw + 0.5),
          s.view.PointOf(-0.5, extent.nPosNeSw + 0.5)})
        map.Value(corner.x).Value(corner.y);
    map.EndArray().Field("scale", s.view.Scale()).EndObject();
    return map.Text();
}

// The map's colours and its markers as Map last made them: views into the program's memory,
// to be read before the next call into it.
val MapPixels() {
    const MapState& s = State();
    return val(emscripten::typed_memory_view(s.rgba.size(), s.rgba.data()));
}

val MapMarkers() {
    const MapState& s = State();
    return val(emscripten::typed_memory_view(s.markers.size(), s.markers.data()));
}

// Where the names go, by the core's placement: widths of the named cities' names in their
// order, the names' height, and the corner labels' widths, which no name may cover. Gives
// left and top by name, NaN for a name left out.
val PlaceNames(val widths, double dHeight, val cornerWidths) {
    MapState& s = State();
    const std::vector<EmpireCity>& cities = Editor().GetEmpire().cities;
    std::vector<LabelRequest> requests;
    std::vector<std::size_t> requestOf(s.named.size());
    std::size_t nNamed = 0;
    for (std::size_t i : s.shown) {
        if (i >= cities.size())
            continue;
        const EmpireCity& city = cities[i];
        const bool bNamed = nNamed < s.named.size() && s.named[nNamed] == i;
        const double dWidth = bNamed ? widths[nNamed].as<double>() : 0;
        if (bNamed)
            requestOf[nNamed++] = requests.size();
        requests.push_back(CityLabelRequest(s.view.PointOf(city.nPosNwSe, city.nPosNeSw), city.seat,
                                            i == s.nSelected, dWidth, bNamed ? dHeight : 0));
    }
    std::vector<MapRect> kept;
    const auto labels = MapCornerLabels(s.view);
    for (std::size_t k = 0; k < labels.size(); ++k)
        kept.push_back(CornerLabelRect(labels[k], cornerWidths[k].as<double>(), dHeight));
    const std::vector<std::optional<MapRect>> placed = PlaceLabels(requests, kept);
    s.placed.assign(2 * s.named.size(), std::nan(""));
    for (std::size_t k = 0; k < nNamed; ++k) {
        if (const std::optional<MapRect>& rect = placed[requestOf[k]]) {
            s.placed[2 * k] = rect->dLeft;
            s.placed[2 * k + 1] = rect->dTop;
        }
    }
    return val(emscripten::typed_memory_view(s.placed.size(), s.placed.data()));
}

// The map's words: the hint, the legends, and the notes on what keeps it from being read.
std::string MapTexts() {
    const EmpireEditor& editor = Editor();
    const auto assumed = MapLegendAssumed(State().outlook.city);
    JsonText texts;
    texts.BeginObject()
        .Field("hint", MapHint())
        .Field("title", MapLegendTitle(State().outlook.bDistanceOnly))
        .Field("built", assumed[0])
        .Field("flags", assumed[1])
        .Key("steps")
        .BeginArray();
    for (int nStep : MapLegendSteps())
        texts.Value(nStep);
    texts.EndArray().Key("colours").BeginArray();
    for (int n = 0; n <= 100; ++n)
        texts.Value(static_cast<double>(PercentColour(n) & 0xFFFFFF));
    texts.EndArray()
        .Field("contour", static_cast<double>(kContourColour & 0xFFFFFF))
        .Key("markers")
        .BeginArray();
    for (const MapMarkerRow& row : MapMarkerLegend()) {
        texts.BeginObject()
            .Field("seat", static_cast<int>(row.seat))
            .Field("selected", row.bSelected)
            .Field("text", row.text)
            .EndObject();
    }
    texts.EndArray().Key("notes").BeginArray();
    for (const std::string& note : {MapNoCorruptionNote(editor.Calculation(), Page().ProblemText()),
                                    MapBeyondSizeNote(editor.GetEmpire())}) {
        if (!note.empty())
            texts.Value(note);
    }
    texts.EndArray().EndObject();
    return texts.Text();
}

// A colour of the style as the canvas takes it.
std::string CssColour(std::uint32_t argb) {
    const auto channel = [&](int nShift) { return static_cast<unsigned>((argb >> nShift) & 0xFF); };
    const unsigned nAlpha = channel(24);
    char text[40];
    if (nAlpha == 0xFF)
        std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(16), channel(8), channel(0));
    else
        std::snprintf(text, sizeof text, "rgba(%u,%u,%u,%.3f)", channel(16), channel(8), channel(0),
                      nAlpha / 255.0);
    return text;
}

const char* ShapeName(MarkerShape shape) {
    return shape == MarkerShape::Star ? "star" : shape == MarkerShape::Square ? "square" : "dot";
}

// How the map looks, as the desktop's draws it: the markers by seat (their shapes' corners
// round the centre), the selection's ring, the names' font and halo, the legends' sizes and
// the wheel's zoom step. The page asks once.
std::string Style() {
    const MapStyle& style = kMapStyle;
    JsonText json;
    json.BeginObject().Key("markers").BeginArray();
    for (const Seat seat : {Seat::None, Seat::Capital, Seat::ForbiddenPalace}) {
        const MarkerStyle& marker = MarkerStyleOf(seat);
        json.BeginObject()
            .Field("shape", ShapeName(marker.shape))
            .Field("fill", CssColour(marker.fill))
            .Field("size", marker.dSize)
            .Field("reach", marker.dReach)
            .Field("layer", marker.nLayer)
            .Key("corners")
            .BeginArray();
        for (const MapPoint& corner : MarkerCorners(seat))
            json.Value(corner.x).Value(corner.y);
        json.EndArray().EndObject();
    }
    const LabelStyle& label = style.label;
    const LegendStyle& legend = style.legend;
    json.EndArray()
        .Field("outline", CssColour(style.outline))
        .Field("outlineWidth", style.dOutlineWidth)
        .Key("ring")
        .BeginObject()
        .Field("offset", style.ring.dOffset)
        .Field("width", style.ring.dWidth)
        .Field("colour", CssColour(style.ring.colour))
        .Field("colourOnDark", CssColour(style.ring.colourOnDark))
        .EndObject()
        .Key("label")
        .BeginObject()
        .Field("font", std::to_string(label.nFontPixels) + "px " + label.pFamily)
        .Field("height", label.dHeight)
        .Field("haloWidth", label.dHaloWidth)
        .Field("halo", CssColour(label.halo))
        .Field("ink", CssColour(label.ink))
        .Field("seatInk", CssColour(label.seatInk))
        .EndObject()
        .Key("legend")
        .BeginObject()
        .Field("swatch", legend.nSwatch)
        .Field("barWidth", legend.nBarWidth)
        .Field("narrowBarWidth", legend.nNarrowBarWidth)
        .Field("barHeight", legend.nBarHeight)
        .Field("tick", legend.nTick)
        .Field("tickFont", std::to_string(legend.nTickFontPixels) + "px " + label.pFamily)
        .EndObject()
        .Field("zoomStep", style.dZoomStep)
        .EndObject();
    return json.Text();
}

// What the readout says of the position under a point, a line each; empty off the map.
std::string Readout(double x, double y) {
    const std::optional<MapPosition> position = State().view.PositionAt({x, y});
    if (!position)
        return {};
    std::string text;
    for (const std::string& line : MapReadout(Editor().Calculation(), State().outlook, *position)) {
        if (!line.empty())
            text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

int CityAt(double x, double y) {
    const std::size_t nCity = State().view.CityNear(Editor().GetEmpire().cities, {x, y});
    return nCity == kNoCity ? -1 : static_cast<int>(nCity);
}

// A city's cells as the page's table shows them, for a drag to tell which changed: every
// cell of the city dragged, and of the others only what the rules work out, which is all a
// move of another city changes.
std::vector<std::string> CellTexts(std::size_t nCity, std::size_t nDragged,
                                   const std::vector<PageColumn>& columns) {
    std::vector<std::string> cells;
    cells.reserve(columns.size());
    for (const PageColumn& column : columns)
        cells.push_back(nCity == nDragged || column.kind == CellKind::Result
                            ? Page().CellText(nCity, column.column)
                            : std::string());
    return cells;
}

void DragStart(int nCity) {
    MapState& s = State();
    if (nCity < 0 || static_cast<std::size_t>(nCity) >= Editor().CityCount())
        return;
    s.nDragCity = static_cast<std::size_t>(nCity);
    const std::vector<PageColumn> columns = Page().Columns();
    s.cells.resize(Editor().CityCount());
    for (std::size_t nEach = 0; nEach < s.cells.size(); ++nEach)
        s.cells[nEach] = CellTexts(nEach, s.nDragCity, columns);
}

// One step of a drag: the city goes to the position nearest the point, unless it is there
// or another city is; its steps join one edit. Whether it moved.
bool DragTo(double x, double y) {
    MapState& s = State();
    EmpireEditor& editor = Page().Editor();
    if (s.nDragCity >= editor.CityCount())
        return false;
    const MapPosition to = s.view.NearestPosition({x, y});
    const EmpireCity& city = editor.GetEmpire().cities[s.nDragCity];
    if ((city.nPosNwSe == to.nPosNwSe && city.nPosNeSw == to.nPosNeSw) ||
        editor.CityAt(to.nPosNwSe, to.nPosNeSw) != kNoCity)
        return false;
    return !editor.MoveCity(MapMoveText(Page().CityName(s.nDragCity)), s.nDragCity, to.nPosNwSe,
                            to.nPosNeSw, kDragGesture);
}

// The cells of the cities from first to last (not included), the rows in sight in the page's
// table, that changed since the drag began or since they were last asked for, as lines of
// city, column and text between tabs: the page writes only these into its table. A row that
// comes into sight later still shows the table as it was when the drag began (or when the
// row was last in sight), and its cells are still told from that.
std::string ChangedCells(int nFirst, int nLast) {
    MapState& s = State();
    const std::vector<PageColumn> columns = Page().Columns();
    const std::size_t nEnd = std::min(s.cells.size(), static_cast<std::size_t>(std::max(nLast, 0)));
    std::string changed;
    for (std::size_t nCity = static_cast<std::size_t>(std::max(nFirst, 0)); nCity < nEnd; ++nCity) {
        std::vector<std::string> now = CellTexts(nCity, s.nDragCity, columns);
        for (std::size_t c = 0; c < now.size() && c < s.cells[nCity].size(); ++c) {
            if (now[c] != s.cells[nCity][c])
                changed += std::to_string(nCity) + '\t' + std::to_string(c) + '\t' + now[c] + '\n';
        }
        s.cells[nCity] = std::move(now);
    }
    return changed;
}

void DragEnd() {
    MapState& s = State();
    if (s.nDragCity == kNoCity)
        return;
    s.nDragCity = kNoCity;
    s.cells.clear();
    Page().Editor().History().EndMerge();
}

// A city founded at the position under the point, named as the Add button names one; nothing
// off the map or on a city. What went wrong, or nothing.
std::string FoundAt(double x, double y) {
    const std::optional<MapPosition> at = State().view.PositionAt({x, y});
    if (!at || Editor().CityAt(at->nPosNwSe, at->nPosNeSw) != kNoCity)
        return {};
    EmpireEditor& editor = Page().Editor();
    const CityEntry entry =
        editor.NewCityEntry(at->nPosNwSe, at->nPosNeSw, editor.UnusedName(planner::NewCityName));
    if (const std::optional<EditRefusal> refusal =
            editor.InsertCity(MapFoundText(entry.notes.name), editor.CityCount(), entry))
        return planner::RefusalText(editor, *refusal, entry.city);
    return {};
}

// The ways an arrow steps a city, by the names the script gives them: in the order of the
// core's steps.
constexpr std::array<std::string_view, 4> kArrowWays = {"up", "down", "right", "left"};
static_assert(kArrowWays.size() == kArrowSteps.size());

// One step of the city the way named (up, down, right, left), an edit of its own; a step
// onto another city or off the map says why.
std::string Step(int nCity, const std::string& way) {
    EmpireEditor& editor = Page().Editor();
    const auto nArrow = static_cast<std::size_t>(
        std::find(kArrowWays.begin(), kArrowWays.end(), way) - kArrowWays.begin());
    if (nCity < 0 || static_cast<std::size_t>(nCity) >= editor.CityCount() ||
        nArrow >= kArrowSteps.size())
        return {};
    const std::size_t n = static_cast<std::size_t>(nCity);
    const MapStep step = kArrowSteps[nArrow];
    EmpireCity city = editor.GetEmpire().cities[n];
    city.nPosNwSe += step.nPosNwSe;
    city.nPosNeSw += step.nPosNeSw;
    const std::string name = Page().CityName(n);
    editor.History().EndMerge();
    const std::optional<EditRefusal> refusal =
        editor.MoveCity(MapMoveText(name), n, city.nPosNwSe, city.nPosNeSw, kArrowGesture);
    editor.History().EndMerge();
    return refusal ? MapStaysText(name, planner::RefusalText(editor, *refusal, city))
                   : std::string();
}

void Zoom(double dFactor, double x, double y) {
    State().view.ZoomBy(dFactor, {x, y});
}

void Pan(double dx, double dy) {
    State().view.PanBy(dx, dy);
}

void Fit() {
    State().view.FitToView();
}

} // namespace map_calls
