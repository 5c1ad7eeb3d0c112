#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/empire.h"

// What a city founded at a position would have with the empire as it stands: its seat
// distances, its Closer among the existing cities and a Total of their count plus one. Its
// results depend on the doubled seat distance alone, so they are worked out once for each
// of its 3001 values; a position then costs two distances and a look-up.
class FoundingOutlook {
public:
    // The empire must have a capital and its positions in range; newcomer gives the new
    // city's buildings and flags (its position and seat are not read).
    FoundingOutlook(const Empire& empire, const EmpireCity& newcomer = {});

    int TwiceSeatDistanceAt(int nPosNwSe, int nPosNeSw) const {
        return m_finder.Reach(nPosNwSe, nPosNeSw).nTwiceDistance;
    }
    // For positions in kPositionRange.
    const CorruptionResults& ResultsAt(int nPosNwSe, int nPosNeSw) const {
        return m_results[static_cast<std::size_t>(TwiceSeatDistanceAt(nPosNwSe, nPosNeSw))];
    }
    // By doubled seat distance, below kSeatDistanceCount: for a painter that meets each
    // distance many times.
    const CorruptionResults& ResultsAtTwiceDistance(std::size_t nTwice) const {
        return m_results[nTwice];
    }
    // The whole standing; its nSeat is the seat's city index.
    CityStanding StandingAt(int nPosNwSe, int nPosNeSw) const;

private:
    SeatFinder m_finder;
    int m_nTotalCities = 1;
    std::vector<int> m_closer;                // by doubled seat distance
    std::vector<CorruptionResults> m_results; // by doubled seat distance
};

// An empire kept worked out while it changes, for a window that edits it: a drag moves one
// city many times a second, and a move recomputes only the cities whose inputs it changes.
// It works out whatever it can (a capital and positions in range are enough); whether the
// empire is sound, with no two cities on one position, is FindProblem's to say.
class EmpireCalculation {
public:
    explicit EmpireCalculation(Empire empire = {});

    const Empire& GetEmpire() const { return m_empire; }
    // Any other change: everything is worked out again.
    void SetEmpire(Empire empire);
    // Moves one city. A seat moved changes every city's distance, so it costs a full
    // recompute; any other city costs O(N + 3001) and a Compute for each city whose Closer
    // changes.
    void MoveCity(std::size_t nCity, int nPosNwSe, int nPosNeSw);

    // False when the empire has no capital or a position out of range: no standings then.
    bool IsWorkedOut() const { return m_bWorkedOut; }
    const std::vector<CityStanding>& Standings() const { return m_standings; }
    std::int64_t SumTotal() const { return m_nSumTotal; }

private:
    void Recompute();

    Empire m_empire;
    bool m_bWorkedOut = false;
    std::vector<CityStanding> m_standings;
    std::vector<int> m_twiceDistance;         // by city
    std::vector<int> m_citiesAtTwiceDistance; // by doubled seat distance
    std::int64_t m_nSumTotal = 0;
};
