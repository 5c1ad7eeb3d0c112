// Dragging a seat across an empire of 1,000 cities on a 1,000 by 1,000 map: each step
// works the empire out again and repaints the map, as the planner does while the pointer
// moves. Timed against the yardstick of repainting the same map with its colours unchanged,
// in the same run, offscreen. Prints the medians, the ratio, and the frame budget. Every
// city in view asks for its name, and those with room are named.
//   planner_drag_benchmark [STEPS [CITIES]]
#include <QApplication>
#include <QTableView>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "planner/empire_editor.h"
#include "planner_qt/corruption_map.h"
#include "planner_qt/planner_window.h"

namespace {

constexpr int kMapSize = 1000;
constexpr double kFrameMs = 1000.0 / 60;

EmpireDocument RandomEmpire(int nCities) {
    EmpireDocument document;
    document.empire.settings.m_nMapWidth = kMapSize;
    document.empire.settings.m_nMapHeight = kMapSize;
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> position(0, kMapSize);
    std::vector<bool> taken((kMapSize + 1) * (kMapSize + 1));
    while (document.empire.cities.size() < static_cast<std::size_t>(nCities)) {
        EmpireCity city;
        city.nPosNwSe = position(random);
        city.nPosNeSw = position(random);
        const auto nKey = static_cast<std::size_t>(city.nPosNwSe * (kMapSize + 1) + city.nPosNeSw);
        if (taken[nKey])
            continue;
        taken[nKey] = true;
        city.nBuildings = position(random) % 3;
        document.empire.cities.push_back(city);
    }
    document.empire.cities[0].seat = Seat::Capital;
    document.empire.cities[1].seat = Seat::ForbiddenPalace;
    return document;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Step> std::vector<double> Time(int nSteps, Step step) {
    std::vector<double> times;
    for (int i = 0; i < nSteps; ++i) {
        const auto start = std::chrono::steady_clock::now();
        step(i);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    return times;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int nSteps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const int nCities = argc > 2 ? std::clamp(std::atoi(argv[2]), 2, 100000) : 1000;
    PlannerWindow window;
    window.Editor().SetDocument(RandomEmpire(nCities));
    window.show();
    // Painting happens only once the window is exposed.
    while (!window.windowHandle()->isExposed())
        QCoreApplication::processEvents();
    CorruptionMap* pMap = window.Map();
    pMap->repaint();
    const EmpireCity capital = window.Editor().GetEmpire().cities[0];

    // A hand's drag: a step of a few positions each frame, to and fro across the map.
    const auto dragStep = [&](int i) {
        const int nOffset = (i % 100 < 50 ? i % 50 : 50 - i % 50) * 7;
        int p = std::clamp(capital.nPosNwSe + nOffset, 0, kMapSize);
        const int q = std::clamp(capital.nPosNeSw + nOffset / 2, 0, kMapSize);
        while (window.Editor().CityAt(p, q) != kNoCity)
            p = p < kMapSize ? p + 1 : 0;
        window.Editor().DragCity("Move", 0, p, q);
        pMap->repaint();
    };
    const auto paintStep = [&](int) { pMap->repaint(); };
    const auto moveStep = [&](int i) {
        window.Editor().DragCity("Move", 0, capital.nPosNwSe + (i % 2), capital.nPosNeSw);
    };
    // Warm-up, then the two in turns so that a busy moment falls on both alike.
    Time(10, dragStep);
    std::vector<double> drag, paint;
    for (int nRound = 0; nRound < 4; ++nRound) {
        const std::vector<double> d = Time(nSteps / 4 + 1, dragStep);
        const std::vector<double> u = Time(nSteps / 4 + 1, paintStep);
        drag.insert(drag.end(), d.begin(), d.end());
        paint.insert(paint.end(), u.begin(), u.end());
    }
    const double dDrag = Median(drag), dPaint = Median(paint);
    const double dMove = Median(Time(nSteps / 4 + 1, moveStep));
    EmpireEditor bareEditor;
    bareEditor.SetDocument(RandomEmpire(nCities));
    const double dBare = Median(Time(nSteps / 4 + 1, [&](int i) {
        bareEditor.DragCity("Move", 0, capital.nPosNwSe + (i % 2), capital.nPosNeSw);
    }));
    std::printf("%d cities on a %dx%d map, map %dx%d pixels, %zu steps each, offscreen\n", nCities,
                kMapSize, kMapSize, pMap->width(), pMap->height(), drag.size());
    std::printf("  seat drag step (recompute + repaint): median %.2f ms\n", dDrag);
    std::printf("    of which the move and the window's updates: median %.2f ms\n", dMove);
    std::printf("    of which the empire worked out again:         median %.2f ms\n", dBare);
    std::printf("  repaint with colours unchanged:       median %.2f ms\n", dPaint);
    std::printf("drag/repaint: %.2fx; a frame (%.1f ms) holds the drag step %s\n", dDrag / dPaint,
                kFrameMs, dDrag <= kFrameMs ? "yes" : "NO");
    return 0;
}
