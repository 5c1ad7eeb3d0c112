// The map's interaction with no window: what a press, a drag, a release, an arrow, a long
// press, the wheel and the fits do to the empire, the selection, the view and the status
// line, as both views play them.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "planner/map_interaction.h"
#include "planner/map_style.h"
#include "tests/model/city_at.h"

namespace {

// Rome the capital at 50, 50, Antium an arrow's step south of it, Ostia further off and the
// palace at Ravenna, on a map of 100 by 100.
EmpireDocument FourCities() {
    EmpireDocument document;
    document.empire.settings.m_nMapWidth = 100;
    document.empire.settings.m_nMapHeight = 100;
    document.empire.cities = {City(50, 50, Seat::Capital), City(51, 51), City(56, 44),
                              City(40, 62, Seat::ForbiddenPalace)};
    document.notes = {{"Rome", {}}, {"Antium", {}}, {"Ostia", {}}, {"Ravenna", {}}};
    return document;
}

// What a reply says when only the view moved.
MapReply Redrawn() {
    MapReply reply;
    reply.bRedraw = true;
    return reply;
}

class MapInteractionTest : public testing::Test {
protected:
    void SetUp() override {
        editor.SetDocument(FourCities(), "four.csv");
        map.SetViewSize(640, 560);
    }

    MapPoint At(double p, double q) const { return map.View().PointOf(p, q); }
    MapPoint Offset(MapPoint point, double dx, double dy) const {
        return {point.x + dx, point.y + dy};
    }
    MapPosition Where(std::size_t nCity) const {
        const EmpireCity& city = editor.GetEmpire().cities[nCity];
        return {city.nPosNwSe, city.nPosNeSw};
    }
    // Presses, moves in small steps as a hand does, and releases; the last reply that said
    // something in the status line.
    std::optional<std::string> Drag(MapPoint from, MapPoint to, MapPointer pointer,
                                    bool bRelease = true) {
        std::optional<std::string> said;
        map.Press(from, false, pointer);
        constexpr int kSteps = 10;
        for (int i = 1; i <= kSteps; ++i) {
            const MapReply reply = map.MoveTo(
                {from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps});
            if (reply.status)
                said = reply.status;
        }
        if (bRelease)
            map.Release();
        return said;
    }

    EmpireEditor editor;
    MapInteraction map{editor};
};

// A press takes the city within reach of its marker, a seat first; with Ctrl it takes the
// position under the pointer instead: a city standing there is selected, any other position
// gets a new city, however near a marker the press is.
TEST_F(MapInteractionTest, APressSelectsAndCtrlFoundsOnThePositionUnderIt) {
    map.FitWholeMap(); // a step is some 1.5 pixels: Antium's marker covers its neighbours
    ASSERT_LT(map.View().Scale(), 3);
    struct Case {
        std::string name;
        MapPoint at;
        bool bFound;
        std::optional<std::size_t> select;
        std::optional<MapPosition> founded;
    };
    const std::vector<Case> cases = {
        {"on Rome", At(50, 50), false, 0, std::nullopt},
        {"near Ostia", Offset(At(56, 44), 5, -4), false, 2, std::nullopt},
        {"on the ground", At(20, 20), false, std::nullopt, std::nullopt},
        {"Ctrl on Antium's position", At(51, 51), true, 1, std::nullopt},
        {"Ctrl beside Ostia", At(57, 44), true, 4, MapPosition{57, 44}},
        {"Ctrl on the ground", At(20, 80), true, 4, MapPosition{20, 80}},
        {"Ctrl off the map", At(-6, 30), true, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MapReply reply = map.Press(c.at, c.bFound);
        map.Release();
        EXPECT_EQ(reply.select, c.select);
        EXPECT_EQ(reply.bFounded, c.founded.has_value());
        EXPECT_EQ(editor.CityCount(), c.founded ? 5u : 4u);
        if (c.select) {
            EXPECT_EQ(map.Selected(), *c.select);
        }
        if (c.founded) {
            EXPECT_EQ(Where(4), *c.founded);
            EXPECT_EQ(editor.History().UndoText(), "Found City 5");
            editor.History().Undo();
        }
    }
    EXPECT_FALSE(editor.History().CanUndo());
}

// The city keeps the spot of its marker the pointer took hold of: pressed off its middle and
// moved, it moves by the positions the pointer covered. The steps are one edit, undone at
// once; another drag is another edit.
TEST_F(MapInteractionTest, ADragMovesByWhatThePointerCoversAndIsOneEdit) {
    const double s = map.View().Scale();
    const MapPoint grip = Offset(At(56, 44), 3, 2);
    map.Press(grip, false);
    EXPECT_TRUE(map.IsDragging());
    EXPECT_EQ(map.DraggedCity(), 2u);
    EXPECT_EQ(map.MoveTo(Offset(grip, 0.5, 0)), MapReply{});
    EXPECT_EQ(Where(2), (MapPosition{56, 44}));
    // Six steps east is six positions along pos_nwse and six back along pos_nesw.
    for (int n = 1; n <= 6; ++n)
        map.MoveTo(Offset(grip, 2 * s * n, 0));
    EXPECT_EQ(Where(2), (MapPosition{62, 38}));
    EXPECT_EQ(map.Release(), Redrawn());
    EXPECT_FALSE(map.IsDragging());
    EXPECT_EQ(editor.History().UndoCount(), 1u);
    EXPECT_EQ(editor.History().UndoText(), "Move Ostia");

    Drag(At(62, 38), At(62, 48), MapPointer::Mouse);
    EXPECT_EQ(Where(2), (MapPosition{62, 48}));
    EXPECT_EQ(editor.History().UndoCount(), 2u);
    editor.History().Undo();
    EXPECT_EQ(Where(2), (MapPosition{62, 38}));
    editor.History().Undo();
    EXPECT_EQ(Where(2), (MapPosition{56, 44}));
}

// A drag's edit and an arrow's never join, whichever comes first, and neither joins an edit
// of the table's.
TEST_F(MapInteractionTest, EachMoveOwnsItsEdit) {
    map.Press(At(56, 44), false);
    map.Release();
    map.Step(0);
    map.Step(0);
    Drag(At(56 - 2, 44 - 2), At(60, 40), MapPointer::Mouse);
    map.Step(2);
    Drag(At(61, 39), At(64, 40), MapPointer::Mouse);
    EXPECT_EQ(editor.History().UndoCount(), 5u);
    for (const MapPosition& before : {MapPosition{61, 39}, MapPosition{60, 40}, MapPosition{54, 42},
                                      MapPosition{55, 43}, MapPosition{56, 44}}) {
        editor.History().Undo();
        EXPECT_EQ(Where(2), before);
    }
}

// A drag onto another city stops on the last free position and says why, once for each
// position it is held off; going on to a free one clears what it said and moves on.
TEST_F(MapInteractionTest, ADragOntoACityStopsShortAndSaysWhy) {
    const MapPoint from = At(50, 50);
    map.Press(from, false);
    // South, onto Antium's position.
    const MapReply onto = map.MoveTo(At(51, 51));
    EXPECT_EQ(Where(0), (MapPosition{50, 50}));
    EXPECT_EQ(onto.status, "Rome stops at 50, 50: Antium already stands at 51, 51");
    EXPECT_TRUE(onto.bRefused);
    EXPECT_EQ(map.MoveTo(Offset(At(51, 51), 0.3, 0.3)).status, std::nullopt);
    const MapReply past = map.MoveTo(At(52, 50));
    EXPECT_EQ(Where(0), (MapPosition{52, 50}));
    EXPECT_EQ(past.status, "");
    map.Release();
    EXPECT_EQ(editor.History().UndoCount(), 1u);
}

// A finger that rests on a city wanders a little before it moves it: a tap selects. Once it
// moves, the city goes by the positions the finger covers at the map's zoom.
TEST_F(MapInteractionTest, AFingerMovesACityByThePositionsItCovers) {
    map.FitWholeMap();
    const double s = map.View().Scale();
    const MapPoint rome = At(50, 50);
    Drag(rome, Offset(rome, MapInteraction::kTouchSlop - 1, 0), MapPointer::Touch);
    EXPECT_EQ(Where(0), (MapPosition{50, 50}));
    EXPECT_FALSE(editor.History().CanUndo());
    EXPECT_EQ(map.Selected(), 0u);

    // 30 pixels to the south-west: 30 / s positions down the map, as many along pos_nesw.
    Drag(rome, Offset(rome, -30, 30), MapPointer::Touch);
    const int nCovered = static_cast<int>(std::lround(30 / s));
    EXPECT_EQ(Where(0), (MapPosition{50, 50 + nCovered}));
    // A mouse follows at once.
    map.Press(At(50, 50 + nCovered), false);
    map.MoveTo(Offset(At(50, 50 + nCovered), 2 * s, 0));
    map.Release();
    EXPECT_EQ(Where(0), (MapPosition{51, 49 + nCovered}));
}

// The ground pans with the pointer and edits nothing; a long press founds a city there while
// the finger stayed put, and nothing once it wandered off.
TEST_F(MapInteractionTest, TheGroundPansAndALongPressFounds) {
    const MapPoint ground = At(44, 44);
    const MapPoint before = At(50, 50);
    map.Press(ground, false, MapPointer::Touch);
    EXPECT_EQ(map.MoveTo(Offset(ground, 3, 4)), Redrawn());
    EXPECT_NEAR(At(50, 50).x, before.x + 3, 1e-9);
    EXPECT_NEAR(At(50, 50).y, before.y + 4, 1e-9);
    const MapReply founded = map.LongPress(Offset(ground, 3, 4));
    EXPECT_EQ(founded.select, 4u);
    EXPECT_EQ(Where(4), (MapPosition{44, 44}));
    map.Release();
    EXPECT_EQ(editor.History().UndoCount(), 1u);

    map.Press(At(30, 30), false, MapPointer::Touch);
    map.MoveTo(Offset(At(30, 30), 20, 0));
    EXPECT_EQ(map.LongPress(At(30, 30)), MapReply{});
    map.Release();
    EXPECT_EQ(editor.CityCount(), 5u);
}

// An arrow steps the selected city one position that way, north up, each step an edit; a
// step onto a city or off the map is refused, saying why, and the city stays.
TEST_F(MapInteractionTest, ArrowsStepTheSelectedCity) {
    EXPECT_EQ(map.Step(0), MapReply{}); // nothing selected
    map.SetSelected(1);                 // Antium, a step south of Rome
    struct Case {
        std::size_t nArrow;
        MapPosition after;
        std::string status;
    };
    const std::vector<Case> cases = {
        {0, {51, 51}, "Antium stays: Rome already stands at 50, 50"}, // up: north
        {2, {52, 50}, ""},                                            // right: east
        {1, {53, 51}, ""},                                            // down: south
        {3, {52, 52}, ""},                                            // left: west
        {0, {51, 51}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nArrow);
        const MapReply reply = map.Step(c.nArrow);
        EXPECT_EQ(Where(1), c.after);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.bRefused, !c.status.empty());
    }
    EXPECT_EQ(editor.History().UndoCount(), 4u);
    EmpireDocument corner = FourCities();
    corner.empire.cities[1] = City(0, 0);
    editor.SetDocument(corner);
    map.SetSelected(1);
    EXPECT_EQ(map.Step(0).status.value_or("").rfind("Antium stays: ", 0), 0u);
    EXPECT_EQ(Where(1), (MapPosition{0, 0}));
}

// The map opens on the empire's cities, larger than the whole map; the commands fit the
// whole map and the empire again, each keeping its fit as the view's size changes. A lone
// capital opens with its neighbourhood round it.
TEST_F(MapInteractionTest, TheMapOpensOnTheEmpireAndFitsEitherWay) {
    const auto inView = [&](MapPoint point) {
        return point.x >= MapView::kMargin && point.x <= 640 - MapView::kMargin &&
               point.y >= MapView::kMargin && point.y <= 560 - MapView::kMargin;
    };
    const auto everyCityInView = [&] {
        for (const EmpireCity& city : editor.GetEmpire().cities) {
            if (!inView(At(city.nPosNwSe, city.nPosNeSw)))
                return false;
        }
        return true;
    };
    EXPECT_TRUE(map.View().IsAreaFitted());
    EXPECT_TRUE(everyCityInView());
    const double dEmpire = map.View().Scale();
    map.FitWholeMap();
    const double dWhole = map.View().Scale();
    EXPECT_GT(dEmpire, 3 * dWhole);
    EXPECT_FALSE(map.View().IsAreaFitted());

    map.Wheel(2, At(50, 50));
    EXPECT_NEAR(map.View().Scale(), dWhole * std::pow(kMapStyle.dZoomStep, 2), 1e-9);
    map.ZoomOut();
    EXPECT_NEAR(map.View().Scale(), dWhole * kMapStyle.dZoomStep, 1e-9);
    map.FitEmpire();
    EXPECT_NEAR(map.View().Scale(), dEmpire, 1e-9);
    map.SetViewSize(1280, 1120);
    EXPECT_NEAR(map.View().Scale(), 2 * dEmpire, 0.2 * dEmpire);
    map.SetViewSize(640, 560);
    EXPECT_TRUE(everyCityInView());

    editor.SetDocument(EmpireEditor::NewDocument("Rome"));
    EXPECT_TRUE(map.View().IsAreaFitted());
    EXPECT_EQ(map.Selected(), kNoCity);
    EXPECT_NEAR(map.View().Scale(), (560 - 2 * MapView::kMargin) / MapInteraction::kLeastArea,
                1e-9);
}

} // namespace
