// What the readout under the pointer says: over a city its own name, seat and numbers (or
// that none are worked out), over the ground what a city founded there would have, and
// nothing off the map.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "planner/map_text.h"

TEST(MapTextTest, TheReadoutNamesTheCityUnderThePointer) {
    EmpireEditor editor;
    EmpireDocument document = EmpireEditor::NewDocument("Rome");
    document.empire.cities[0].nPosNwSe = 40;
    document.empire.cities[0].nPosNeSw = 44;
    EmpireCity genua = document.empire.cities[0];
    genua.seat = Seat::None;
    genua.nPosNwSe = 18;
    genua.nPosNeSw = 58;
    document.empire.cities.push_back(genua);
    document.notes.push_back({"Genua", {}});
    editor.SetDocument(document);
    MapView view;
    view.SetViewSize(600, 600);
    const NewCityOutlook outlook{EmpireEditor::NewCity()};
    const CorruptionResults& results = editor.Calculation().Standings()[1].results;
    using Lines = std::array<std::string, 3>;
    const MapPoint at = view.PointOf(18, 58);
    EXPECT_EQ(MapReadoutAt(editor, outlook, view, {at.x + 2, at.y}),
              (Lines{"Genua at 18, 58", "corruption " + std::to_string(results.nTotal) + " %",
                     "distance part " + std::to_string(results.nDistance) + " %, city count part " +
                         std::to_string(results.nCities) + " %"}));
    const MapPoint rome = view.PointOf(40, 44);
    EXPECT_EQ(MapReadoutAt(editor, outlook, view, rome)[0], "Rome (Capital) at 40, 44");
    EXPECT_EQ(MapReadoutAt(editor, outlook, view, view.PointOf(70, 60)),
              MapReadout(editor.Calculation(), outlook, {70, 60}));
    EXPECT_EQ(MapReadoutAt(editor, outlook, view, {1, 1}), Lines{});

    // With no capital the city is still named, its numbers not worked out.
    editor.SetSeat("No capital", 0, Seat::None);
    EXPECT_EQ(MapReadoutAt(editor, outlook, view, at),
              (Lines{"Genua at 18, 58", "no corruption worked out", ""}));
}
