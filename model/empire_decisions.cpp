#include "model/empire_decisions.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// A city's buildings and two of its flags: what one part of its results depends on besides
// the empire's settings and one number (the seat distance for the distance part, Closer for
// the city part). The flags are kept as the computation reads them, 0 or not.
struct PartClass {
    int nBuildings;
    bool bWltk;
    bool bFlag; // Connected for the distance part, Forbidden Palace for the city part

    friend auto operator<=>(const PartClass&, const PartClass&) = default;
};

// One part of the results by class and by that number, each entry computed on first use.
class PartTable {
public:
    PartTable(std::vector<PartClass> classOfCity, std::size_t nWidth)
        : m_classOfCity(std::move(classOfCity)), m_nWidth(nWidth) {
        m_classes = m_classOfCity;
        std::sort(m_classes.begin(), m_classes.end());
        m_classes.erase(std::unique(m_classes.begin(), m_classes.end()), m_classes.end());
        for (const PartClass& key : m_classOfCity)
            m_rowOfCity.push_back(static_cast<std::size_t>(
                std::lower_bound(m_classes.begin(), m_classes.end(), key) - m_classes.begin()));
        m_values.assign(m_classes.size() * nWidth, kUnknown);
    }

    // The part of city nCity at the given number; computeAt works it out from a class.
    template <typename ComputeAt> int At(std::size_t nCity, int nNumber, ComputeAt computeAt) {
        const std::size_t nRow = m_rowOfCity[nCity];
        int& nValue = m_values[nRow * m_nWidth + static_cast<std::size_t>(nNumber)];
        if (nValue == kUnknown)
            nValue = computeAt(m_classes[nRow], nNumber);
        return nValue;
    }

private:
    // No part takes this value: Compute saturates at the 32-bit bounds only for records far
    // outside the ranges, and then it is merely computed again.
    static constexpr int kUnknown = std::numeric_limits<int>::min();

    std::vector<PartClass> m_classOfCity;
    std::vector<PartClass> m_classes;
    std::vector<std::size_t> m_rowOfCity;
    std::size_t m_nWidth;
    std::vector<int> m_values;
};

// The total from the two parts, as Compute makes it.
int TotalOf(int nDistance, int nCities) {
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{nDistance} + nCities,
                                                     std::numeric_limits<int>::min(), kTotalCap));
}

int Gap(int a, int b) {
    return a > b ? a - b : b - a;
}

// The sum of totals with the Forbidden Palace at each site. Per site the cities' seat
// distances are the smaller of the capital's and the site's, Closer comes from a counting
// sort over the 3001 distances, and the two parts from tables shared by all sites.
std::vector<PalaceSite> SumsAtSites(const Empire& empire, std::size_t nCapital) {
    const std::size_t nCities = empire.cities.size();
    const CCorruptionRecord base = EmpireRecord(empire);
    std::vector<PalaceSite> sites;
    sites.reserve(nCities);

    const CorruptionResults probe = Compute(base);
    if (probe.outcome != CorruptionResults::Computed) {
        // The level keeps the record's results: every city has the same total everywhere.
        for (std::size_t i = 0; i < nCities; ++i) {
            if (i != nCapital)
                sites.push_back({i, std::int64_t{probe.nTotal} * std::int64_t(nCities)});
        }
        return sites;
    }

    std::vector<PartClass> distanceClass, cityClass;
    for (const EmpireCity& city : empire.cities) {
        distanceClass.push_back({city.nBuildings, city.bWltk != 0, city.bConnected != 0});
        cityClass.push_back(
            {city.nBuildings, city.bWltk != 0, city.forbiddenPalace.value_or(1) != 0});
    }
    PartTable distancePart(std::move(distanceClass), kSeatDistanceCount);
    PartTable cityPart(std::move(cityClass), nCities);
    const int nTotalCities = static_cast<int>(nCities);
    const auto distanceAt = [&](const PartClass& key, int nTwice) {
        CCorruptionRecord record = base;
        // Any two distances with the same 2 max + min give the same x exactly.
        record.m_nDistNwSe = nTwice / 2;
        record.m_nDistNeSw = nTwice % 2;
        record.m_nNumBldgs = key.nBuildings;
        record.m_bWltk = key.bWltk;
        record.m_bConnected = key.bFlag;
        return Compute(record).nDistance;
    };
    const auto cityAt = [&](const PartClass& key, int nCloser) {
        CCorruptionRecord record = base;
        record.m_nCloserCities = nCloser;
        record.m_nTotalCities = nTotalCities;
        record.m_nNumBldgs = key.nBuildings;
        record.m_bWltk = key.bWltk;
        record.m_bForbiddenPalace = key.bFlag;
        return Compute(record).nCities;
    };

    const EmpireCity& capital = empire.cities[nCapital];
    std::vector<int> capitalDistance(nCities), twiceDistance(nCities);
    for (std::size_t i = 0; i < nCities; ++i) {
        const EmpireCity& city = empire.cities[i];
        capitalDistance[i] = TwiceSeatDistance(Gap(city.nPosNwSe, capital.nPosNwSe),
                                               Gap(city.nPosNeSw, capital.nPosNeSw));
    }
    std::vector<int> below(kSeatDistanceCount);
    for (std::size_t nSite = 0; nSite < nCities; ++nSite) {
        if (nSite == nCapital)
            continue;
        const EmpireCity& site = empire.cities[nSite];
        std::fill(below.begin(), below.end(), 0);
        for (std::size_t i = 0; i < nCities; ++i) {
            const EmpireCity& city = empire.cities[i];
            const int nTwice =
                std::min(capitalDistance[i], TwiceSeatDistance(Gap(city.nPosNwSe, site.nPosNwSe),
                                                               Gap(city.nPosNeSw, site.nPosNeSw)));
            twiceDistance[i] = nTwice;
            ++below[static_cast<std::size_t>(nTwice)];
        }
        CountsToBelow(below);
        std::int64_t nSum = 0;
        for (std::size_t i = 0; i < nCities; ++i) {
            const int nTwice = twiceDistance[i];
            nSum += TotalOf(distancePart.At(i, nTwice, distanceAt),
                            cityPart.At(i, below[static_cast<std::size_t>(nTwice)], cityAt));
        }
        sites.push_back({nSite, nSum});
    }
    return sites;
}

} // namespace

std::optional<PalaceRanking> RankPalaceSites(const Empire& empire) {
    const EmpireSeats seats = FindSeats(empire);
    if (!seats.CanWorkOut())
        return std::nullopt;
    PalaceRanking ranking;
    ranking.nCurrent = SumOfTotals(*WorkOut(empire));
    if (seats.nPalace == kNoCity) {
        ranking.nNone = ranking.nCurrent;
    } else {
        Empire none = empire;
        for (EmpireCity& city : none.cities) {
            if (city.seat == Seat::ForbiddenPalace)
                city.seat = Seat::None;
        }
        ranking.nNone = SumOfTotals(*WorkOut(none));
    }
    ranking.sites = SumsAtSites(empire, seats.nCapital);
    std::stable_sort(
        ranking.sites.begin(), ranking.sites.end(),
        [](const PalaceSite& a, const PalaceSite& b) { return a.nSumTotal < b.nSumTotal; });
    return ranking;
}

std::optional<std::array<std::int64_t, kCorruptionLevelNames.size()>>
SumsUnderLevels(const Empire& empire) {
    const auto standings = WorkOut(empire);
    if (!standings)
        return std::nullopt;
    // Seats, distances and Closer do not depend on the level: only the computation runs again.
    CCorruptionRecord record = EmpireRecord(empire);
    const bool bEmpirePalace = FindSeats(empire).nPalace != kNoCity;
    std::array<std::int64_t, kCorruptionLevelNames.size()> sums{};
    for (std::size_t nLevel = 0; nLevel < sums.size(); ++nLevel) {
        record.m_nGovCorruption = static_cast<int>(nLevel);
        for (std::size_t i = 0; i < standings->size(); ++i) {
            FillCityInputs(record, empire.cities[i], (*standings)[i], bEmpirePalace);
            sums[nLevel] += Compute(record).nTotal;
        }
    }
    return sums;
}

WhatIfTable WhatIf(const CCorruptionRecord& record) {
    WhatIfTable table;
    for (int bPalace = 0; bPalace < 2; ++bPalace) {
        for (int nLevel = 0; nLevel < kWhatIfLevels; ++nLevel) {
            for (int nMore = 0; nMore < kWhatIfMoreBuildings; ++nMore) {
                CCorruptionRecord changed = record;
                changed.m_bForbiddenPalace = bPalace;
                changed.m_nGovCorruption = nLevel;
                changed.m_nNumBldgs = static_cast<int>(std::clamp<std::int64_t>(
                    std::int64_t{record.m_nNumBldgs} + nMore, std::numeric_limits<int>::min(),
                    std::numeric_limits<int>::max()));
                table.cells[static_cast<std::size_t>(bPalace)][static_cast<std::size_t>(nLevel)]
                           [static_cast<std::size_t>(nMore)] = Compute(changed);
            }
        }
    }
    return table;
}

EmpireSummary Summarize(const std::vector<CityStanding>& standings) {
    EmpireSummary summary;
    summary.nCities = standings.size();
    summary.nSumTotal = SumOfTotals(standings);
    for (std::size_t i = 0; i < standings.size(); ++i) {
        if (summary.nWorstCity == kNoCity ||
            standings[i].results.nTotal > standings[summary.nWorstCity].results.nTotal)
            summary.nWorstCity = i;
    }
    for (std::size_t i = 0; i < standings.size(); ++i) {
        if (i != summary.nWorstCity &&
            standings[i].results.nTotal == standings[summary.nWorstCity].results.nTotal)
            ++summary.nAlsoWorst;
    }
    if (!standings.empty())
        summary.mean =
            static_cast<double>(summary.nSumTotal) / static_cast<double>(standings.size());
    return summary;
}
