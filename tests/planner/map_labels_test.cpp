// Where the map's names go: never over a marker or another name, the selected city's and the
// seats' always placed, on the sample empire's crowded middle and on dense random layouts.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "planner/map_labels.h"
#include "planner/map_text.h"

namespace {

constexpr int kSelected = 3, kCapital = 2, kPalace = 1;

LabelRequest Request(double x, double y, double dWidth, int nPriority = 0, double dRadius = 4.5) {
    return {{x, y}, dRadius, dWidth, 14, nPriority};
}

// Checks every rule a placement keeps: no two labels meet, no label covers a marker (but
// where bCrowded allows a seat's or the selection's to, for want of a free place), and the
// requests of priority at least nAlwaysFrom got a place.
void ExpectSound(const std::vector<LabelRequest>& requests, int nAlwaysFrom,
                 bool bCrowded = false) {
    const std::vector<std::optional<MapRect>> placed = PlaceLabels(requests);
    ASSERT_EQ(placed.size(), requests.size());
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (requests[i].nPriority >= nAlwaysFrom && requests[i].dWidth > 0) {
            EXPECT_TRUE(placed[i].has_value()) << "label " << i << " was left out";
        }
        if (!placed[i])
            continue;
        EXPECT_EQ(placed[i]->dWidth, requests[i].dWidth);
        for (std::size_t j = 0; j < requests.size(); ++j) {
            if (!bCrowded || requests[i].nPriority == 0) {
                EXPECT_FALSE(placed[i]->Overlaps(MarkerRect(requests[j])))
                    << "label " << i << " covers marker " << j;
            }
            if (j != i && placed[j]) {
                EXPECT_FALSE(placed[i]->Overlaps(*placed[j])) << "labels " << i << ", " << j;
            }
        }
    }
}

} // namespace

// The sample's middle as a fitted 634-pixel map draws it (a step is about 3.1 pixels across
// and down): Rome's star with Antium and Ostia beside it, Mediolanum's square by Ravenna,
// Genua and Pisa, and each city in turn selected.
TEST(MapLabelsTest, SampleEmpireKeepsEveryMarkerClearAndNamesItsSeats) {
    struct City {
        int p, q;
        double dWidth;
        int nPriority;
    };
    const std::vector<City> cities = {
        {40, 44, 38, kCapital}, {44, 40, 44, 0}, {36, 41, 36, 0}, {47, 49, 36, 0},
        {52, 53, 56, 0},        {60, 58, 60, 0}, {66, 63, 72, 0}, {30, 56, 52, 0},
        {22, 66, 78, kPalace},  {18, 58, 40, 0}, {26, 76, 52, 0}, {74, 48, 62, 0},
        {82, 30, 58, 0},        {12, 48, 52, 0}, {18, 52, 26, 0},
    };
    constexpr double kStep = 3.1;
    for (std::size_t nSelected = 0; nSelected <= cities.size(); ++nSelected) {
        SCOPED_TRACE(nSelected);
        std::vector<LabelRequest> requests;
        for (std::size_t i = 0; i < cities.size(); ++i) {
            const City& city = cities[i];
            const double dRadius = city.nPriority == kCapital  ? 9.5
                                   : city.nPriority == kPalace ? 6.5
                                                               : 4.5;
            const bool bSelected = i == nSelected;
            requests.push_back(Request(
                317 + (city.p - city.q) * kStep, 24 + (city.p + city.q) * kStep, city.dWidth,
                bSelected ? kSelected : city.nPriority, dRadius + (bSelected ? 6 : 0)));
        }
        ExpectSound(requests, kPalace);
    }
}

// Labels compete by priority, not by order: a city's name that would take the only free place
// beside the capital's gives way to the capital's; the first free place around a marker is
// taken (the right side before the left), and a name hemmed in on every side is left out.
TEST(MapLabelsTest, PriorityDecidesAndAHemmedInNameIsLeftOut) {
    // Two markers side by side 60 pixels apart: each name fits only on its outer side or
    // above and below, where the capital's takes the better place.
    std::vector<LabelRequest> requests = {Request(100, 100, 40), Request(40, 100, 40, kCapital)};
    std::vector<std::optional<MapRect>> placed = PlaceLabels(requests);
    ASSERT_TRUE(placed[1] && placed[0]);
    EXPECT_LT(placed[1]->dLeft + placed[1]->dWidth, 100 - 4.5); // the capital's name right of it
    EXPECT_GT(placed[0]->dLeft, 100);                           // the city's to its right
    ExpectSound(requests, 0);

    // A marker ringed closely by others on every side, far and near: no place is free, so a
    // city's name is left out, while the capital's goes where it covers the fewest markers.
    std::vector<LabelRequest> ring = {Request(200, 200, 30)};
    for (int dx = -120; dx <= 120; dx += 8) {
        for (int dy = -80; dy <= 80; dy += 8) {
            if (dx != 0 || dy != 0)
                ring.push_back(Request(200 + dx, 200 + dy, 0));
        }
    }
    EXPECT_FALSE(PlaceLabels(ring)[0].has_value());
    ExpectSound(ring, 1);
    ring[0].nPriority = kCapital;
    ExpectSound(ring, kCapital, true);

    // No size asks for no label.
    EXPECT_FALSE(PlaceLabels({Request(10, 10, 0, kCapital)})[0].has_value());
}

// Random empires up to as dense as a player's (150 named cities on a 600-pixel map) and then
// far denser: whatever is left out, no name covers another; up to the player's density no
// name covers a marker; and the seats and the selection, placed first, always get a place.
TEST(MapLabelsTest, DenseRandomLayoutsKeepEveryRule) {
    std::mt19937 random(20261215);
    for (int nLayout = 0; nLayout < 60; ++nLayout) {
        SCOPED_TRACE(nLayout);
        std::uniform_real_distribution<double> coordinate(0, 600);
        std::uniform_real_distribution<double> width(20, 110);
        std::vector<LabelRequest> requests;
        const int nCities = 20 + nLayout * 10;
        for (int i = 0; i < nCities; ++i)
            requests.push_back(Request(coordinate(random), coordinate(random), width(random)));
        requests[static_cast<std::size_t>(nLayout % nCities)].nPriority = kSelected;
        requests[1].nPriority = kCapital;
        requests[1].dRadius = 9.5;
        requests[2].nPriority = kPalace;
        requests[2].dRadius = 6.5;
        ExpectSound(requests, kPalace, nCities > 150);
    }
}

// The corner labels are no place for a name: cities crowding each corner of a fitted map, the
// capital at the north corner itself and a selected city at the east one, get their names
// placed off the corner labels, the capital's and the selection's still placed. The same
// cities with no corner labels kept do put names over them, so the layout tests something.
TEST(MapLabelsTest, NoNameCoversACornerLabel) {
    MapView view;
    view.SetExtent({100, 100});
    view.SetViewSize(800, 600);
    std::vector<MapRect> corners;
    for (const MapCornerLabel& label : MapCornerLabels(view))
        corners.push_back(CornerLabelRect(label, 8.0 * static_cast<double>(label.text.size()), 14));
    struct City {
        int p, q;
        Seat seat;
        bool bSelected;
    };
    const std::vector<City> cities = {
        {0, 0, Seat::Capital, false}, {1, 0, Seat::None, false},
        {0, 1, Seat::None, false},    {2, 2, Seat::None, false},
        {100, 0, Seat::None, true},   {99, 1, Seat::None, false},
        {98, 0, Seat::None, false},   {0, 100, Seat::None, false},
        {1, 99, Seat::None, false},   {0, 98, Seat::ForbiddenPalace, false},
    };
    std::vector<LabelRequest> requests;
    for (const City& city : cities)
        requests.push_back(
            CityLabelRequest(view.PointOf(city.p, city.q), city.seat, city.bSelected, 60, 14));

    const auto coversACorner = [&](const std::vector<std::optional<MapRect>>& placed) {
        for (const std::optional<MapRect>& rect : placed) {
            for (const MapRect& corner : corners) {
                if (rect && rect->Overlaps(corner))
                    return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(coversACorner(PlaceLabels(requests)));
    const std::vector<std::optional<MapRect>> placed = PlaceLabels(requests, corners);
    EXPECT_FALSE(coversACorner(placed));
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (requests[i].nPriority > 0) {
            EXPECT_TRUE(placed[i].has_value()) << "city " << i << " was not named";
        }
    }
}
