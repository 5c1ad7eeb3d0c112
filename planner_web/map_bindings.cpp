#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <string>
#include <vector>

#include "planner/corruption_raster.h"
#include "planner/map_view.h"
#include "planner_web/page_instance.h"

// The map's side of the page: what the script of planner_map.js calls.

using emscripten::val;

namespace {

EmpirePage& Page() {
    return ThePage();
}

// The corruption a new city would have across the map, as RGBA bytes for a canvas of the
// size given, and where each city stands on it.
val Map(int nWidth, int nHeight) {
    static MapView view;
    static PixelBuffer buffer;
    static std::vector<std::uint8_t> rgba;
    const EmpireEditor& editor = Page().Editor();
    view.SetExtent(MapExtentOf(editor.GetEmpire()));
    view.SetViewSize(nWidth, nHeight);
    PaintCorruption(editor.Calculation(), NewCityOutlook{EmpireEditor::NewCity()}, view, buffer);
    rgba.resize(buffer.pixels.size() * 4);
    for (std::size_t i = 0; i < buffer.pixels.size(); ++i) {
        const std::uint32_t argb = buffer.pixels[i];
        rgba[4 * i] = static_cast<std::uint8_t>(argb >> 16);
        rgba[4 * i + 1] = static_cast<std::uint8_t>(argb >> 8);
        rgba[4 * i + 2] = static_cast<std::uint8_t>(argb);
        rgba[4 * i + 3] = static_cast<std::uint8_t>(argb >> 24);
    }
    val cities = val::array();
    for (std::size_t nCity = 0; nCity < editor.CityCount(); ++nCity) {
        const EmpireCity& city = editor.GetEmpire().cities[nCity];
        const MapPoint point = view.PointOf(city.nPosNwSe, city.nPosNeSw);
        val marker = val::object();
        marker.set("x", point.x);
        marker.set("y", point.y);
        marker.set("seat", static_cast<int>(city.seat));
        marker.set("name", Page().CityName(nCity));
        cities.call<void>("push", marker);
    }
    val map = val::object();
    map.set("pixels", val(emscripten::typed_memory_view(rgba.size(), rgba.data())));
    map.set("cities", cities);
    map.set("scale", view.Scale());
    return map;
}

} // namespace

EMSCRIPTEN_BINDINGS(varnelle_empire_map) {
    emscripten::function("map", &Map);
}
