/*
 * Turns pointer, arrow and zoom input on the map into view changes and edits, and answers with a
 * MapReply telling the caller what to redraw, select or say. Press decides the gesture: a city is
 * dragged, empty ground is panned, and MoveTo and Release carry on from that choice. City moves go
 * to the editor, which reports back through Changed, where the selection, the gesture and the
 * map's extent are brought in line with the empire. During a city drag the extent is left alone,
 * and it catches up on release.
 */
#include "planner/map_interaction.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "planner/city_table.h"
#include "planner/map_style.h"
#include "planner/map_text.h"
#include "planner/planner_text.h"

namespace {

// How far round each city an empire's fit reaches, in position steps: the city's own square
// and a step of ground beyond it.
constexpr double kAreaRoom = 2;

double Distance(MapPoint a, MapPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

MapReply Redraw() {
    MapReply reply;
    reply.bRedraw = true;
    return reply;
}

} // namespace

// The extent is set before the fit, as on a Reset. The destructor still calls the editor, so the
// editor has to outlive this object.
MapInteraction::MapInteraction(EmpireEditor& editor) : m_editor(editor) {
    m_editor.AddObserver(*this);
    FollowExtent();
    FitEmpire();
}

MapInteraction::~MapInteraction() {
    m_editor.RemoveObserver(*this);
}

void MapInteraction::SetViewSize(int nWidth, int nHeight) {
    m_view.SetViewSize(nWidth, nHeight);
}

void MapInteraction::SetSelected(std::size_t nCity) {
    m_nSelected = nCity < m_editor.CityCount() ? nCity : kNoCity;
}

std::size_t MapInteraction::CityAt(MapPoint at) const {
    return m_view.CityNear(m_editor.GetEmpire().cities, at);
}

std::optional<MapPosition> MapInteraction::PositionAt(MapPoint at) const {
    return m_view.PositionAt(at);
}

MapReply MapInteraction::Press(MapPoint at, bool bFound, MapPointer pointer) {
    // A press while another is held (a second button) ends the first.
    Release();
    m_pointer = pointer;
    m_pressed = m_last = at;
    if (bFound)
        return Found(at);
    const std::size_t nCity = CityAt(at);
    if (nCity == kNoCity) {
        m_gesture = Gesture::Pan;
        return {};
    }
    const EmpireCity& city = m_editor.GetEmpire().cities[nCity];
    const MapPoint point = m_view.PointOf(city.nPosNwSe, city.nPosNeSw);
    m_gesture = Gesture::City;
    m_nCity = m_nSelected = nCity;
    // The offset from the city's own point to the press, which MoveTo takes off again. A press at
    // x 103 on a city drawn at x 100 gives 3, and a pointer at x 163 then asks for the position
    // nearest x 160.
    m_grab = {at.x - point.x, at.y - point.y};
    m_bFollowing = false;
    // A drag never joins the edit before it, even another drag of the same city.
    m_editor.EndDrag();
    MapReply reply;
    reply.select = nCity;
    return reply;
}

MapReply MapInteraction::MoveTo(MapPoint at) {
    MapReply reply;
    if (m_gesture == Gesture::Pan) {
        m_view.PanBy(at.x - m_last.x, at.y - m_last.y);
        m_last = at;
        reply.bRedraw = true;
        return reply;
    }
    m_last = at;
    if (m_gesture != Gesture::City || m_nCity >= m_editor.CityCount())
        return reply;
    // A finger has to travel more than kTouchSlop from the press before the city follows, so a
    // trembling tap moves nothing; other pointers take hold at once. Once passed, the test is not
    // made again, so the finger may come back near its start.
    if (!m_bFollowing) {
        if (m_pointer == MapPointer::Touch && Distance(at, m_pressed) <= kTouchSlop)
            return reply;
        m_bFollowing = true;
    }
    // The city keeps where the pointer took hold of it, so it moves by the positions the
    // pointer covers from the press, however far from its middle the press was.
    const MapPosition to = m_view.NearestPosition({at.x - m_grab.x, at.y - m_grab.y});
    const EmpireCity& city = m_editor.GetEmpire().cities[m_nCity];
    if (city.nPosNwSe == to.nPosNwSe && city.nPosNeSw == to.nPosNeSw)
        return reply;
    const std::string name = planner::CityName(m_editor, m_nCity);
    const std::size_t nOther = m_editor.CityAt(to.nPosNwSe, to.nPosNeSw);
    if (nOther != kNoCity) {
        // The refusal is told once for a blocked position; further moves within it stay silent
        // until the pointer meets another city, moves this one to a free position or is released.
        if (m_blocked == to)
            return reply;
        m_blocked = to;
        m_bSaid = true;
        EmpireCity wanted = city;
        wanted.nPosNwSe = to.nPosNwSe;
        wanted.nPosNeSw = to.nPosNeSw;
        const EditRefusal refusal{EditRefusal::PositionTaken, nOther};
        reply.status = MapStopsText(name, {city.nPosNwSe, city.nPosNeSw},
                                    planner::RefusalText(m_editor, refusal, wanted));
        reply.bRefused = true;
        return reply;
    }
    m_blocked.reset();
    m_editor.DragCity(MapMoveText(name), m_nCity, to.nPosNwSe, to.nPosNeSw);
    // An empty status replaces the words of an earlier refusal, once; if none was said, status is
    // left as it is.
    if (std::exchange(m_bSaid, false))
        reply.status = std::string();
    return reply;
}

MapReply MapInteraction::Release() {
    // Cleared first, so that what runs below already sees no gesture held. A release with nothing
    // held reports no tap, which lets Press call this every time.
    const Gesture gesture = std::exchange(m_gesture, Gesture::None);
    m_blocked.reset();
    m_bSaid = false;
    if (gesture == Gesture::City) {
        m_editor.EndDrag();
        // The view held still under the pointer while the city went past the map's edge.
        FollowExtent();
        return Redraw();
    }
    MapReply reply;
    reply.bTapped = gesture == Gesture::Pan && m_pointer == MapPointer::Touch &&
                    Distance(m_last, m_pressed) <= kTouchSlop;
    return reply;
}

MapReply MapInteraction::LongPress(MapPoint at) {
    // Only a press on empty ground that is still near its start counts. Clearing the gesture keeps
    // the release that follows from being a tap as well, and later moves from panning.
    if (m_gesture != Gesture::Pan || Distance(m_last, m_pressed) > kTouchSlop)
        return {};
    m_gesture = Gesture::None;
    return Found(at);
}

// On a city's own position the press selects it; nothing is founded off the map.
MapReply MapInteraction::Found(MapPoint at) {
    MapReply reply;
    const std::optional<MapPosition> position = m_view.PositionAt(at);
    if (!position)
        return reply;
    const std::size_t nThere = m_editor.CityAt(position->nPosNwSe, position->nPosNeSw);
    if (nThere != kNoCity) {
        m_nSelected = nThere;
        reply.select = nThere;
        return reply;
    }
    const planner::CityTable::Added added =
        planner::CityTable(m_editor).FoundCity(position->nPosNwSe, position->nPosNeSw);
    if (added.refusal) {
        reply.status = *added.refusal;
        reply.bRefused = true;
    } else if (added.nCity != kNoCity) {
        m_nSelected = added.nCity;
        reply.select = added.nCity;
        reply.bFounded = true;
    }
    return reply;
}

MapReply MapInteraction::Step(std::size_t nArrow) {
    MapReply reply;
    // Arrows are ignored during a drag, so a step never lands among the drag's merged edits.
    if (nArrow >= kArrowSteps.size() || m_nSelected >= m_editor.CityCount() || IsDragging())
        return reply;
    EmpireCity city = m_editor.GetEmpire().cities[m_nSelected];
    city.nPosNwSe += kArrowSteps[nArrow].nPosNwSe;
    city.nPosNeSw += kArrowSteps[nArrow].nPosNeSw;
    const std::string name = planner::CityName(m_editor, m_nSelected);
    const std::optional<EditRefusal> refusal =
        m_editor.StepCity(MapMoveText(name), m_nSelected, city.nPosNwSe, city.nPosNeSw);
    reply.status = refusal ? MapStaysText(name, planner::RefusalText(m_editor, *refusal, city))
                           : std::string();
    reply.bRefused = refusal.has_value();
    return reply;
}

MapReply MapInteraction::Zoom(double dFactor, MapPoint around) {
    m_view.ZoomBy(dFactor, around);
    return Redraw();
}

MapReply MapInteraction::Wheel(double dNotches, MapPoint around) {
    if (dNotches == 0)
        return {};
    // Notches multiply: two give the zoom step squared, and one backwards gives its reciprocal,
    // which undoes one forwards.
    return Zoom(std::pow(kMapStyle.dZoomStep, dNotches), around);
}

MapReply MapInteraction::Pinch(double dFactor, MapPoint middle, double dx, double dy) {
    // A factor of zero or less gives no usable scale, so then only the shift is applied.
    if (dFactor > 0)
        m_view.ZoomBy(dFactor, middle);
    m_view.PanBy(dx, dy);
    return Redraw();
}

MapReply MapInteraction::ZoomIn() {
    return Zoom(kMapStyle.dZoomStep, {m_view.Width() / 2.0, m_view.Height() / 2.0});
}

MapReply MapInteraction::ZoomOut() {
    return Zoom(1 / kMapStyle.dZoomStep, {m_view.Width() / 2.0, m_view.Height() / 2.0});
}

MapReply MapInteraction::FitEmpire() {
    // EmpireArea needs at least one city: with none, its starting bounds would stay inside out.
    if (m_editor.CityCount() == 0)
        m_view.FitToView();
    else
        m_view.FitArea(EmpireArea());
    return Redraw();
}

MapReply MapInteraction::FitWholeMap() {
    m_view.FitToView();
    return Redraw();
}

// The squares of every city, a step of ground round them, and at least kLeastArea each way.
MapArea MapInteraction::EmpireArea() const {
    const std::vector<EmpireCity>& cities = m_editor.GetEmpire().cities;
    MapArea area{1e300, 1e300, -1e300, -1e300};
    for (const EmpireCity& city : cities) {
        // Positions become the map's level and upright axes. A city at 50, 50 lies at 0 across and
        // 100 down, and so reaches from -2 to 2 and from 98 to 102.
        const double dAcross = city.nPosNwSe - city.nPosNeSw;
        const double dDown = city.nPosNwSe + city.nPosNeSw;
        area.dLeft = std::min(area.dLeft, dAcross - kAreaRoom);
        area.dRight = std::max(area.dRight, dAcross + kAreaRoom);
        area.dTop = std::min(area.dTop, dDown - kAreaRoom);
        area.dBottom = std::max(area.dBottom, dDown + kAreaRoom);
    }
    const auto widen = [](double& dLow, double& dHigh) {
        // What is lacking is shared between both ends, so the middle stays put: were kLeastArea
        // 10, the range 98 to 102 would become 95 to 105.
        const double dMissing = kLeastArea - (dHigh - dLow);
        if (dMissing > 0) {
            dLow -= dMissing / 2;
            dHigh += dMissing / 2;
        }
    };
    widen(area.dLeft, area.dRight);
    widen(area.dTop, area.dBottom);
    return area;
}

void MapInteraction::FollowExtent() {
    m_view.SetExtent(MapExtentOf(m_editor.GetEmpire()));
}

void MapInteraction::Changed(const EditorChange& change) {
    if (change.kind == EditorChange::History)
        return;
    if (m_nSelected >= m_editor.CityCount())
        m_nSelected = kNoCity;
    if (change.kind == EditorChange::Reset) {
        // Another empire opens on its own cities.
        m_gesture = Gesture::None;
        m_nSelected = kNoCity;
        FollowExtent();
        FitEmpire();
        return;
    }
    // Done before the extent is considered, so that a drag whose city is gone no longer holds it
    // back.
    if (m_gesture == Gesture::City && m_nCity >= m_editor.CityCount())
        m_gesture = Gesture::None;
    // A drag keeps the view still under the pointer, even past the map's edge.
    if (!IsDragging())
        FollowExtent();
}
