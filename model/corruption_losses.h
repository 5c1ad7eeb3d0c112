#pragma once

#include <cstdint>
#include <vector>

#include "model/corruption_record.h"
#include "model/empire.h"

// What corruption takes from a city each turn: its total corruption, in percent, of its
// shields and of its trade, rounded down to whole units. A celebration (WLTK) lowers the
// share of shields only: trade is lost at the total worked out with the WLTK flag cleared.

struct CorruptionLosses {
    std::int64_t nLostShields = 0;
    std::int64_t nLostTrade = 0;

    std::int64_t Sum() const { return nLostShields + nLostTrade; }

    friend bool operator==(const CorruptionLosses&, const CorruptionLosses&) = default;
};

// The losses of the city the record describes: shields x T' / 100, T' the total with the
// record's own WLTK flag, and trade x T / 100, T the total with it cleared, both rounded
// down. Exact integer arithmetic for any values; the record's results are not read.
CorruptionLosses ComputeLosses(const CCorruptionRecord& record, int nShields, int nTrade);

// Every city's losses, in city order, from the standings WorkOut gives for the empire.
std::vector<CorruptionLosses> LossesOf(const Empire& empire,
                                       const std::vector<CityStanding>& standings);

CorruptionLosses SumOfLosses(const std::vector<CorruptionLosses>& losses);
