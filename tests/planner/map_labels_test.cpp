// Where the map's names go: each where it plainly belongs to its own marker (touching it, or
// with a line leading to it) and clear of every other marker and name, or left out; the
// selection and the seats first; on the sample as the desktop draws it, on dense random
// layouts, and zoomed in on a thousand cities.
#include <gtest/gtest.h>

#include <cmath>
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

double PointGap(const MapRect& rect, MapPoint point) {
    return rect.GapTo({point.x, point.y, 0, 0});
}

// Checks every rule a placement keeps, and gives how many labels were placed: a label touches
// its own marker, or a line leads to it from the marker's edge passing no other marker; it
// keeps kLabelClearance from every other marker, meets no other label nor a kept rectangle,
// and stays inside the bounds; the requests of priority at least nAlwaysFrom got a place.
std::size_t ExpectSound(const std::vector<LabelRequest>& requests, int nAlwaysFrom,
                        const std::vector<MapRect>& kept = {}, const MapRect& bounds = {}) {
    const std::vector<std::optional<PlacedLabel>> placed = PlaceLabels(requests, kept, bounds);
    EXPECT_EQ(placed.size(), requests.size());
    std::size_t nPlaced = 0;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (requests[i].nPriority >= nAlwaysFrom && requests[i].dWidth > 0) {
            EXPECT_TRUE(placed[i].has_value()) << "label " << i << " was left out";
        }
        if (!placed[i])
            continue;
        ++nPlaced;
        const MapRect& rect = placed[i]->rect;
        EXPECT_EQ(rect.dWidth, requests[i].dWidth);
        const MapRect own = MarkerRect(requests[i]);
        if (placed[i]->bLeader) {
            const PlacedLabel& label = *placed[i];
            EXPECT_NEAR(
                std::hypot(label.from.x - requests[i].at.x, label.from.y - requests[i].at.y),
                requests[i].dRadius, 1e-6);
            EXPECT_LT(PointGap(rect, label.to), 1e-6) << "label " << i << " off its line";
            for (std::size_t j = 0; j < requests.size(); ++j) {
                for (double t = 0; j != i && t <= 1; t += 0.05)
                    EXPECT_GT(PointGap(MarkerRect(requests[j]),
                                       {label.from.x + (label.to.x - label.from.x) * t,
                                        label.from.y + (label.to.y - label.from.y) * t}),
                              0)
                        << "the line of " << i << " crosses marker " << j;
            }
        } else {
            EXPECT_LE(rect.GapTo(own), kLabelTouch + 1e-6) << "label " << i << " off its marker";
        }
        if (bounds.dWidth > 0) {
            EXPECT_TRUE(rect.dLeft >= bounds.dLeft && rect.Right() <= bounds.Right() &&
                        rect.dTop >= bounds.dTop && rect.Bottom() <= bounds.Bottom());
        }
        for (const MapRect& other : kept)
            EXPECT_FALSE(rect.Overlaps(other)) << "label " << i << " over a kept place";
        for (std::size_t j = 0; j < requests.size(); ++j) {
            if (j == i)
                continue;
            EXPECT_GE(rect.GapTo(MarkerRect(requests[j])), kLabelClearance - 1e-6)
                << "label " << i << " by marker " << j;
            if (placed[j]) {
                EXPECT_FALSE(rect.Overlaps(placed[j]->rect)) << "labels " << i << ", " << j;
            }
        }
    }
    return nPlaced;
}

struct SampleCity {
    const char* name;
    int p, q;
    Seat seat;
};
const std::vector<SampleCity> kSample = {
    {"Rome", 40, 44, Seat::Capital},
    {"Antium", 44, 40, Seat::None},
    {"Ostia", 36, 41, Seat::None},
    {"Capua", 47, 49, Seat::None},
    {"Neapolis", 52, 53, Seat::None},
    {"Tarentum", 60, 58, Seat::None},
    {"Brundisium", 66, 63, Seat::None},
    {"Ravenna", 30, 56, Seat::None},
    {"Mediolanum", 22, 66, Seat::ForbiddenPalace},
    {"Genua", 18, 58, Seat::None},
    {"Aquileia", 26, 76, Seat::None},
    {"Syracusae", 74, 48, Seat::None},
    {"Carthago", 82, 30, Seat::None},
    {"Massilia", 12, 48, Seat::None},
    {"Pisa", 18, 52, Seat::None},
};

} // namespace

// The sample on maps the size of the desktop's at 1600x1000 and 1280x720 and of a phone's,
// with nothing and then each city selected: every rule holds, and the seats and the
// selection are named (on the phone's, the selection). Rome, hemmed in by Ostia above and
// Antium beside it, is named where it plainly belongs.
TEST(MapLabelsTest, SampleNamesEveryCityOnlyBesideItsOwnMarker) {
    struct Size {
        int nWidth, nHeight;
        int nAlwaysFrom;
    };
    for (const Size size :
         {Size{544, 506, kPalace}, Size{500, 380, kPalace}, Size{390, 420, kSelected}}) {
        MapView view;
        view.SetViewSize(size.nWidth, size.nHeight);
        const MapRect bounds{0, 0, static_cast<double>(size.nWidth),
                             static_cast<double>(size.nHeight)};
        for (std::size_t nSelected = 0; nSelected <= kSample.size(); ++nSelected) {
            SCOPED_TRACE(std::to_string(size.nWidth) + " with " + std::to_string(nSelected));
            std::vector<LabelRequest> requests;
            for (std::size_t i = 0; i < kSample.size(); ++i) {
                const SampleCity& city = kSample[i];
                requests.push_back(CityLabelRequest(view.PointOf(city.p, city.q), city.seat,
                                                    i == nSelected,
                                                    7.0 * std::string(city.name).size(), 14));
            }
            ExpectSound(requests, size.nAlwaysFrom, {}, bounds);
        }
    }
}

// Labels compete by priority, not by order; a city's name finding no place touching its
// marker is left out rather than set where it could be a neighbour's, while a capital's
// stands off with a line leading to it; and with no room even for that, it is left out too.
TEST(MapLabelsTest, AHemmedInNameIsLeftOutOrLedTo) {
    // Two markers 60 pixels apart: the capital's name, placed first, takes its right side.
    std::vector<LabelRequest> pair = {Request(100, 100, 40), Request(40, 100, 40, kCapital)};
    std::vector<std::optional<PlacedLabel>> placed = PlaceLabels(pair);
    ASSERT_TRUE(placed[1] && placed[0]);
    EXPECT_GT(placed[1]->rect.dLeft, 40);
    EXPECT_FALSE(placed[1]->bLeader);
    ExpectSound(pair, 0);

    // A marker with neighbours 12 pixels off on every side: nothing touching it is clear of
    // them, but further out a line finds its way between them.
    std::vector<LabelRequest> ring = {Request(200, 200, 30)};
    for (const auto& [dx, dy] : {std::pair{12, 0}, {-12, 0}, {0, 12}, {0, -12}})
        ring.push_back(Request(200 + dx, 200 + dy, 0));
    EXPECT_FALSE(PlaceLabels(ring)[0].has_value());
    ring[0].nPriority = kCapital;
    ASSERT_TRUE(PlaceLabels(ring)[0].has_value());
    EXPECT_TRUE(PlaceLabels(ring)[0]->bLeader);
    ExpectSound(ring, kCapital);

    // Packed in on every side as far as a line can reach: no place at all.
    std::vector<LabelRequest> packed = {Request(200, 200, 30, kCapital)};
    for (int dx = -120; dx <= 120; dx += 10) {
        for (int dy = -100; dy <= 100; dy += 10) {
            if (dx != 0 || dy != 0)
                packed.push_back(Request(200 + dx, 200 + dy, 0));
        }
    }
    EXPECT_FALSE(PlaceLabels(packed)[0].has_value());
    ExpectSound(packed, kCapital + 1);

    // No size asks for no label.
    EXPECT_FALSE(PlaceLabels({Request(10, 10, 0, kCapital)})[0].has_value());
}

// Random layouts from sparse to far denser than any player's: every rule holds whatever is
// left out, and the selection is still named where it has room.
TEST(MapLabelsTest, DenseRandomLayoutsKeepEveryRule) {
    std::mt19937 random(20261215);
    for (int nLayout = 0; nLayout < 40; ++nLayout) {
        SCOPED_TRACE(nLayout);
        std::uniform_real_distribution<double> coordinate(0, 600);
        std::uniform_real_distribution<double> width(20, 110);
        std::vector<LabelRequest> requests;
        const int nCities = 20 + nLayout * 15;
        for (int i = 0; i < nCities; ++i)
            requests.push_back(Request(coordinate(random), coordinate(random), width(random)));
        requests[static_cast<std::size_t>(nLayout % nCities)].nPriority = kSelected;
        requests[1].nPriority = kCapital;
        requests[1].dRadius = 9.5;
        requests[2].nPriority = kPalace;
        requests[2].dRadius = 6.5;
        ExpectSound(requests, kSelected + 1, {}, {0, 0, 600, 600});
    }
}

// A thousand cities on a 1,000 by 1,000 map: fitted, they leave room for few names; zoomed in
// eightfold on the middle, those in view are named as room allows, most of them.
TEST(MapLabelsTest, ZoomedInOnAThousandCitiesNamesAppear) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> position(0, 1000);
    std::vector<EmpireCity> cities(1000);
    for (EmpireCity& city : cities) {
        city.nPosNwSe = position(random);
        city.nPosNeSw = position(random);
    }
    MapView view;
    view.SetExtent({1000, 1000});
    view.SetViewSize(800, 700);
    const auto named = [&] {
        std::vector<LabelRequest> requests;
        for (std::size_t i : view.CitiesInView(cities))
            requests.push_back(CityLabelRequest(
                view.PointOf(cities[i].nPosNwSe, cities[i].nPosNeSw), Seat::None, false, 60, 14));
        const std::size_t nPlaced = ExpectSound(requests, kSelected + 1, {}, {0, 0, 800, 700});
        return std::pair{nPlaced, requests.size()};
    };
    const auto [nFitted, nFittedInView] = named();
    EXPECT_EQ(nFittedInView, cities.size());
    EXPECT_LT(nFitted, cities.size() / 4);
    view.ZoomBy(8, {400, 350});
    const auto [nZoomed, nInView] = named();
    EXPECT_GT(nInView, 5u);
    EXPECT_GT(nZoomed * 2, nInView);
}

// The corner labels are no place for a name: cities crowding each corner of a fitted map, the
// capital at the north corner itself and a selected city at the east one, get their names
// placed off the corner labels. The same cities with no corner labels kept do put names over
// them, so the layout tests something.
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
        {0, 0, Seat::Capital, false},
        {100, 0, Seat::None, true},
        {98, 0, Seat::None, false},
        {0, 100, Seat::None, false},
        {0, 98, Seat::ForbiddenPalace, false},
    };
    std::vector<LabelRequest> requests;
    for (const City& city : cities)
        requests.push_back(
            CityLabelRequest(view.PointOf(city.p, city.q), city.seat, city.bSelected, 60, 14));

    const auto coversACorner = [&](const std::vector<std::optional<PlacedLabel>>& placed) {
        for (const std::optional<PlacedLabel>& label : placed) {
            for (const MapRect& corner : corners) {
                if (label && label->rect.Overlaps(corner))
                    return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(coversACorner(PlaceLabels(requests)));
    EXPECT_FALSE(coversACorner(PlaceLabels(requests, corners)));
    ExpectSound(requests, kPalace, corners);
}
