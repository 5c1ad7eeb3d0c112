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
#include "planner/map_interaction.h"
#include "planner/map_labels.h"
#include "planner/map_overlays.h"
#include "planner/map_style.h"
#include "planner/map_text.h"
#include "planner/map_view.h"
#include "planner/planner_text.h"
#include "planner/planner_words.h"
#include "planner_web/page_instance.h"
#include "planner_web/script_calls.h"

// The map's side of the page (planner_web/script_calls.h): what the script of planner_map.js
// calls. What a press, a drag, a key or the wheel does is the core's map interaction, as on
// the desktop; the colours, the markers and the table's cells while a drag runs are kept here
// for the script.

using emscripten::val;

namespace map_calls {

struct MapState {
    MapInteraction map{ThePage().Editor()};
    PixelBuffer buffer;
    std::vector<std::uint8_t> rgba;
    // By city in view: x, y, seat, selected (1 or 0).
    std::vector<double> markers;
    std::vector<std::size_t> shown;
    std::vector<double> placed;    // each city in view's name: left, top, leader, its ends
    std::vector<double> overlays;  // each note: shown, folded, left, top, width, height
    std::vector<MapRect> overlaid; // the notes' boxes as last laid out
    NewCityOutlook outlook{EmpireEditor::NewCity()};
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
// two).
std::string Map(int nWidth, int nHeight, int nSelected) {
    MapState& s = State();
    const EmpireEditor& editor = Editor();
    const std::vector<EmpireCity>& cities = editor.GetEmpire().cities;
    s.map.SetSelected(nSelected >= 0 ? static_cast<std::size_t>(nSelected) : kNoCity);
    s.map.SetViewSize(nWidth, nHeight);
    const MapView& view = s.map.View();
    PaintCorruption(editor.Calculation(), s.outlook, view, s.buffer);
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
    s.shown = view.CitiesInView(cities);
    s.markers.clear();
    s.overlaid.clear();
    JsonText map;
    // Every city in view asks for its name; the core places those that have room.
    map.BeginObject().Key("names").BeginArray();
    for (std::size_t i : s.shown) {
        const EmpireCity& city = cities[i];
        const MapPoint at = view.PointOf(city.nPosNwSe, city.nPosNeSw);
        const bool bSelected = i == s.map.Selected();
        s.markers.insert(s.markers.end(), {at.x, at.y, static_cast<double>(city.seat),
                                           bSelected ? 1.0 : 0.0, static_cast<double>(i)});
        map.Value(Page().CityName(i));
    }
    map.EndArray().Key("corners").BeginArray();
    for (const MapCornerLabel& label : MapCornerLabels(view)) {
        map.BeginObject()
            .Field("text", label.text)
            .Field("x", label.at.x)
            .Field("y", label.at.y)
            .Field("align", label.nAlign)
            .EndObject();
    }
    // The map's edge, from its north corner round by the east.
    const MapPosition extent = view.Extent();
    map.EndArray().Key("outline").BeginArray();
    for (const MapPoint& corner :
         {view.PointOf(-0.5, -0.5), view.PointOf(extent.nPosNwSe + 0.5, -0.5),
          view.PointOf(extent.nPosNwSe + 0.5, extent.nPosNeSw + 0.5),
          view.PointOf(-0.5, extent.nPosNeSw + 0.5)})
        map.Value(corner.x).Value(corner.y);
    map.EndArray().Field("scale", view.Scale()).EndObject();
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

// The markers of the cities in view, as the names and the overlays keep clear of them.
std::vector<LabelRequest> MarkerRequests(const MapState& s) {
    const std::vector<EmpireCity>& cities = Editor().GetEmpire().cities;
    std::vector<LabelRequest> requests;
    for (std::size_t i : s.shown) {
        if (i < cities.size())
            requests.push_back(
                CityLabelRequest(s.map.View().PointOf(cities[i].nPosNwSe, cities[i].nPosNeSw),
                                 cities[i].seat, i == s.map.Selected(), 0, 0));
    }
    return requests;
}

// The corner labels' boxes, from their widths on the page and the names' height.
std::vector<MapRect> CornerRects(const MapState& s, val cornerWidths, double dHeight) {
    std::vector<MapRect> corners;
    const auto labels = MapCornerLabels(s.map.View());
    for (std::size_t k = 0; k < labels.size(); ++k)
        corners.push_back(CornerLabelRect(labels[k], cornerWidths[k].as<double>(), dHeight));
    return corners;
}

// Where the notes over the map go, by the core's layout: each note's width and height in
// full, then folded, off the corner labels (their widths and height as for PlaceNames).
// Gives for each: shown (1 or 0), folded (1 or 0), left, top, width and height; the names
// then keep off the notes shown.
val LayOutNotes(val sizes, val cornerWidths, double dHeight) {
    MapState& s = State();
    const std::size_t nNotes = sizes["length"].as<std::size_t>() / 4;
    std::vector<OverlayRequest> requests;
    for (std::size_t k = 0; k < nNotes; ++k)
        requests.push_back({sizes[4 * k].as<double>(), sizes[4 * k + 1].as<double>(),
                            sizes[4 * k + 2].as<double>(), sizes[4 * k + 3].as<double>(),
                            kNoteCorner});
    std::vector<MapRect> markers;
    for (const LabelRequest& request : MarkerRequests(s))
        markers.push_back(MarkerRect(request));
    s.overlays.clear();
    s.overlaid.clear();
    for (const OverlayPlace& place :
         LayOutOverlays(s.map.View(), markers, requests, CornerRects(s, cornerWidths, dHeight))) {
        s.overlays.insert(s.overlays.end(),
                          {place.bShown ? 1.0 : 0.0, place.bFolded ? 1.0 : 0.0, place.rect.dLeft,
                           place.rect.dTop, place.rect.dWidth, place.rect.dHeight});
        if (place.bShown)
            s.overlaid.push_back(place.rect);
    }
    return val(emscripten::typed_memory_view(s.overlays.size(), s.overlays.data()));
}

// Where the names go, by the core's placement: the widths of the names of the cities in view
// in their order, the names' height, and the corner labels' widths, which no name may cover
// (nor the notes). Gives for each name its left, top, whether a line leads to it (1 or 0)
// and the line's ends; NaN for a name left out.
val PlaceNames(val widths, double dHeight, val cornerWidths) {
    MapState& s = State();
    std::vector<LabelRequest> requests = MarkerRequests(s);
    const std::vector<double> nameWidths = emscripten::convertJSArrayToNumberVector<double>(widths);
    for (std::size_t k = 0; k < requests.size() && k < nameWidths.size(); ++k) {
        requests[k].dWidth = nameWidths[k];
        requests[k].dHeight = dHeight;
    }
    std::vector<MapRect> kept = s.overlaid;
    for (const MapRect& corner : CornerRects(s, cornerWidths, dHeight))
        kept.push_back(corner);
    const std::vector<std::optional<PlacedLabel>> placed =
        PlaceLabels(requests, kept,
                    {0, 0, static_cast<double>(s.map.View().Width()),
                     static_cast<double>(s.map.View().Height())});
    s.placed.assign(7 * requests.size(), std::nan(""));
    for (std::size_t k = 0; k < placed.size(); ++k) {
        if (const std::optional<PlacedLabel>& label = placed[k]) {
            const double values[] = {
                label->rect.dLeft, label->rect.dTop, label->bLeader ? 1.0 : 0.0,
                label->from.x,     label->from.y,    label->to.x,
                label->to.y};
            std::copy(std::begin(values), std::end(values), s.placed.begin() + 7 * k);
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
    // Each note in full, and folded for where it cannot lie beside the map in full.
    texts.EndArray().Key("notes").BeginArray();
    std::vector<std::string> folded;
    if (!editor.Calculation().IsWorkedOut()) {
        texts.Value(MapNoCorruptionNote(editor.Calculation(), Page().ProblemText()));
        folded.push_back(MapNoCorruptionNoteFolded());
    }
    if (const std::string beyond = MapBeyondSizeNote(editor.GetEmpire()); !beyond.empty()) {
        texts.Value(beyond);
        folded.push_back(MapBeyondSizeNoteFolded(editor.GetEmpire()));
    }
    texts.EndArray().Key("foldedNotes").BeginArray();
    for (const std::string& note : folded)
        texts.Value(note);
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

// What the readout says under a point (of the city there, or of the position), a line each;
// empty off the map.
std::string Readout(double x, double y) {
    std::string text;
    for (const std::string& line :
         MapReadoutAt(Editor(), State().outlook, State().map.View(), {x, y})) {
        if (!line.empty())
            text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

int CityAt(double x, double y) {
    const std::size_t nCity = State().map.CityAt({x, y});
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

// What the map interaction says, for the script: the city to select (below 0 for none), and
// whether it was founded; whether the status line says something now (an empty text clears
// what the map said there), whether that is a refusal; whether the view moved; whether a finger
// tapped the ground; whether a city's drag is under way and whether its step moved the city.
std::string ReplyText(const MapReply& reply, bool bMoved = false) {
    JsonText json;
    json.BeginObject()
        .Field("select", reply.select ? static_cast<double>(*reply.select) : -1.0)
        .Field("founded", reply.bFounded)
        .Field("said", reply.status.has_value())
        .Field("status", reply.status.value_or(std::string()))
        .Field("refused", reply.bRefused)
        .Field("redraw", reply.bRedraw)
        .Field("tapped", reply.bTapped)
        .Field("dragging", State().map.IsDragging())
        .Field("moved", bMoved)
        .EndObject();
    return json.Text();
}

// A press; a city's drag keeps the table's cells as they stand, to tell later which changed.
std::string Press(double x, double y, bool bFound, bool bTouch) {
    MapState& s = State();
    const MapReply reply =
        s.map.Press({x, y}, bFound, bTouch ? MapPointer::Touch : MapPointer::Mouse);
    if (s.map.IsDragging()) {
        const std::vector<PageColumn> columns = Page().Columns();
        s.cells.resize(Editor().CityCount());
        for (std::size_t nEach = 0; nEach < s.cells.size(); ++nEach)
            s.cells[nEach] = CellTexts(nEach, s.map.DraggedCity(), columns);
    }
    return ReplyText(reply);
}

std::string MoveTo(double x, double y) {
    MapState& s = State();
    const std::size_t nCity = s.map.DraggedCity();
    const auto where = [&] {
        const EmpireCity& city = Editor().GetEmpire().cities[nCity];
        return MapPosition{city.nPosNwSe, city.nPosNeSw};
    };
    const std::optional<MapPosition> before =
        nCity != kNoCity ? std::optional(where()) : std::nullopt;
    const MapReply reply = s.map.MoveTo({x, y});
    return ReplyText(reply, before && *before != where());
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
        std::vector<std::string> now = CellTexts(nCity, s.map.DraggedCity(), columns);
        for (std::size_t c = 0; c < now.size() && c < s.cells[nCity].size(); ++c) {
            if (now[c] != s.cells[nCity][c])
                changed += std::to_string(nCity) + '\t' + std::to_string(c) + '\t' + now[c] + '\n';
        }
        s.cells[nCity] = std::move(now);
    }
    return changed;
}

std::string Release() {
    State().cells.clear();
    return ReplyText(State().map.Release());
}

std::string LongPress(double x, double y) {
    return ReplyText(State().map.LongPress({x, y}));
}

// The ways an arrow steps a city, by the names the script gives them: in the order of the
// core's steps.
constexpr std::array<std::string_view, 4> kArrowWays = {"up", "down", "right", "left"};
static_assert(kArrowWays.size() == kArrowSteps.size());

// One step of the city the way named (up, down, right, left); a name of no way steps nothing.
std::string Step(int nCity, const std::string& way) {
    State().map.SetSelected(nCity >= 0 ? static_cast<std::size_t>(nCity) : kNoCity);
    return ReplyText(State().map.Step(static_cast<std::size_t>(
        std::find(kArrowWays.begin(), kArrowWays.end(), way) - kArrowWays.begin())));
}

std::string Wheel(double dNotches, double x, double y) {
    return ReplyText(State().map.Wheel(dNotches, {x, y}));
}

std::string Pinch(double dFactor, double x, double y, double dx, double dy) {
    return ReplyText(State().map.Pinch(dFactor, {x, y}, dx, dy));
}

std::string FitEmpire() {
    return ReplyText(State().map.FitEmpire());
}

std::string WholeMap() {
    return ReplyText(State().map.FitWholeMap());
}

} // namespace map_calls
