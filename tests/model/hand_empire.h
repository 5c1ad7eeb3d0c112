#pragma once

#include <cstddef>

#include "model/empire.h"
#include "tests/model/city_at.h"

// A small empire whose every standing is worked out by hand in empire_test.cpp.
//
// The initial settings: map 100 by 100 (half = 100, so c = x / 100 x 3.6), optimal 16,
// multiplier 85, Rampant. r = trunc((n x 0.25 + g) x 13.6) with g = 1.0, or 1.1 with the
// Forbidden Palace: r = 13 (no FP), 14 (FP), 17 (no FP, n = 1), 18 (FP, n = 1).
//
//      position   seat  own inputs               2x to capital  2x to FP   seat
//   A  50,50      cap                            0              -          A, 0 0
//   B  80,20      fp                             90 (30,30)     0          B, 0 0
//   C  53,51            connected                7 (3,1)        89         A, 3 1
//   D  65,35            forbidden_palace 0       45 (15,15)     45 (15,15) A (tie), 15 15
//   E  78,24                                     82 (28,26)     10 (2,4)   B, 2 4
//   F  46,52            wltk                     10 (4,2)       130        A, 4 2
//   G  90,90            buildings 1              120 (40,40)    150        A, 40 40
//
// Seat distances 2x: A 0, B 0, C 7, E 10, F 10, D 45, G 120; E and F share x = 5.
// Totals: A 3, B 3, C 17, D 95, E 28, F 17, G 95.
inline Empire HandEmpire() {
    Empire empire;
    empire.cities = {City(50, 50, Seat::Capital),
                     City(80, 20, Seat::ForbiddenPalace),
                     City(53, 51),
                     City(65, 35),
                     City(78, 24),
                     City(46, 52),
                     City(90, 90)};
    empire.cities[2].bConnected = 1;
    empire.cities[3].forbiddenPalace = 0;
    empire.cities[5].bWltk = 1;
    empire.cities[6].nBuildings = 1;
    return empire;
}

inline constexpr std::size_t A = 0, B = 1, C = 2, D = 3, E = 4, F = 5, G = 6;

// The hand empire with shields and trade. Totals with WLTK cleared are the same but for F:
// 18 + 150 / 14 = 28.
//      total  total without WLTK  shields  trade  lost shields      lost trade
//   A  3      3                   20       30     0.6 -> 0          0.9 -> 0
//   B  3      3                   10       10     0                 0
//   C  17     17                  12       25     2.04 -> 2         4.25 -> 4
//   D  95     95                  8        6      7.6 -> 7          5.7 -> 5
//   E  28     28                  40       0      11.2 -> 11        0
//   F  17     28                  50       50     8.5 -> 8          14
//   G  95     95                  3        100    2.85 -> 2         95
inline Empire YieldEmpire() {
    Empire empire = HandEmpire();
    const int yields[][2] = {{20, 30}, {10, 10}, {12, 25}, {8, 6}, {40, 0}, {50, 50}, {3, 100}};
    for (std::size_t i = 0; i < empire.cities.size(); ++i) {
        empire.cities[i].nShields = yields[i][0];
        empire.cities[i].nTrade = yields[i][1];
    }
    empire.bHasShields = empire.bHasTrade = true;
    return empire;
}
