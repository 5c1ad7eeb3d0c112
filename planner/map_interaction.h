#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "planner/empire_editor.h"
#include "planner/map_view.h"

// What pressed the map: a mouse's button or a pen, or a finger, whose press wanders a little
// before it means to move anything.
enum class MapPointer { Mouse, Touch };

// What the views do after the player acted on the map. The empire's own changes reach them
// as every edit's do, through the editor.
struct MapReply {
    // The city to select in every view (its row, its ring, its panels); none leaves the
    // selection as it is.
    std::optional<std::size_t> select;
    bool bFounded = false; // the city selected was founded just now
    // What the status line says from now on: nothing leaves it as it is, an empty text clears
    // what the map said there.
    std::optional<std::string> status;
    bool bRefused = false; // the status says why something was not done
    bool bRedraw = false;  // the view moved (a pan, a zoom, a fit) or what it shows changed
    // A finger lifted from the ground where it pressed: a finger has no pointer to rest there,
    // so the view shows that point's readout.
    bool bTapped = false;

    friend bool operator==(const MapReply&, const MapReply&) = default;
};

// The map's interaction, once for the window and the page: which city or position a point
// hits, what a press, a drag's steps and the release do (select a city and drag it, pan the
// ground, or found a city on the position under the pointer), a long press, the arrows'
// steps of the selected city, the wheel's and the commands' zoom, and the two fits: the
// empire's cities, which the map opens on, and the whole map. The views turn their events
// into these calls and draw the view (View()) with the selection (Selected()).
class MapInteraction : private EditorObserver {
public:
    // How far a finger on a city goes before the city follows it: a tap selects.
    static constexpr double kTouchSlop = 8;
    // The least an empire's fit shows across and down, in position steps: a lone capital
    // opens with its neighbourhood round it.
    static constexpr double kLeastArea = 24;

    explicit MapInteraction(EmpireEditor& editor);
    ~MapInteraction() override;
    MapInteraction(const MapInteraction&) = delete;
    MapInteraction& operator=(const MapInteraction&) = delete;

    const MapView& View() const { return m_view; }
    void SetViewSize(int nWidth, int nHeight);

    // The city the map rings; the views set it when the table's row changes.
    std::size_t Selected() const { return m_nSelected; }
    void SetSelected(std::size_t nCity);

    // Hit-testing: the city whose marker is within MapView::kHitRadius of the point, a seat
    // first; the position whose square holds the point, none off the map.
    std::size_t CityAt(MapPoint at) const;
    std::optional<MapPosition> PositionAt(MapPoint at) const;

    // A press: on a city it selects the city and starts its drag; with bFound (Ctrl held) it
    // founds a city on the position under the point, or selects the city standing there;
    // anywhere else it starts to pan.
    MapReply Press(MapPoint at, bool bFound, MapPointer pointer = MapPointer::Mouse);
    // The pointer moved with the press held: the city dragged follows it by the positions it
    // covers (onto no other city: it stops short and the status says why), or the map pans.
    MapReply MoveTo(MapPoint at);
    // The press ends: a drag is one edit, and the map takes in where the city went.
    MapReply Release();
    bool IsDragging() const { return m_gesture == Gesture::City; }
    std::size_t DraggedCity() const { return IsDragging() ? m_nCity : kNoCity; }
    // A finger held still on the ground: the pan it began ends and a city is founded there.
    MapReply LongPress(MapPoint at);
    // An arrow's step of the selected city, nArrow in the order of kArrowSteps; an edit of its
    // own, or why it stays.
    MapReply Step(std::size_t nArrow);

    // The wheel's notches (up is positive) about the point under the pointer; a pinch's zoom
    // and its middle's move; the commands' zoom about the middle of the view; the fits.
    MapReply Wheel(double dNotches, MapPoint around);
    MapReply Pinch(double dFactor, MapPoint middle, double dx, double dy);
    MapReply ZoomIn();
    MapReply ZoomOut();
    MapReply FitEmpire();
    MapReply FitWholeMap();

private:
    enum class Gesture { None, City, Pan };

    void Changed(const EditorChange& change) override;
    MapReply Found(MapPoint at);
    MapReply Zoom(double dFactor, MapPoint around);
    MapArea EmpireArea() const;
    void FollowExtent();

    EmpireEditor& m_editor;
    MapView m_view;
    std::size_t m_nSelected = kNoCity;
    Gesture m_gesture = Gesture::None;
    MapPointer m_pointer = MapPointer::Mouse;
    std::size_t m_nCity = kNoCity; // the city dragged
    MapPoint m_pressed;            // where the press began
    MapPoint m_grab;               // from the dragged city's point to the pointer
    MapPoint m_last;               // where the pointer was last
    bool m_bFollowing = false;     // the city follows the pointer (a finger went far enough)
    // Where the drag last stopped short, so that it says why once for each position.
    std::optional<MapPosition> m_blocked;
    bool m_bSaid = false; // the drag put a word in the status line
};
