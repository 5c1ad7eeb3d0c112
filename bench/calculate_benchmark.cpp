// Cost of one Calculate over a mix of records: every level, every condition, buildings,
// and counts on both sides of the optimal number.
//   build/bench/calculate_benchmark
//   valgrind --tool=callgrind build/bench/calculate_benchmark --benchmark_filter=Calculate/1$
#include <benchmark/benchmark.h>

#include <vector>

#include "model/corruption_computation.h"

namespace {

std::vector<CCorruptionRecord> MixOfRecords() {
    std::vector<CCorruptionRecord> records;
    for (int i = 0; i < 1024; ++i) {
        CCorruptionRecord record;
        // The level, the buildings and the four flags work like digits of one number: their
        // divisors 1, 6, 24, 48, 96 and 192 are the products of the ranges before them. Any 384
        // records in a row therefore hold every combination of the six.
        record.m_nGovCorruption = i % 6;
        record.m_nDistNwSe = (i * 7) % 40;
        record.m_nDistNeSw = (i * 13) % 40;
        record.m_nMapWidth = 60 + (i % 5) * 25;
        record.m_nMapHeight = record.m_nMapWidth;
        record.m_nNumBldgs = (i / 6) % 4;
        record.m_bWltk = (i / 24) % 2;
        record.m_bConnected = (i / 48) % 2;
        record.m_bCommercial = (i / 96) % 2;
        record.m_bForbiddenPalace = (i / 192) % 2;
        record.m_nTotalCities = 1 + i % 60;
        // Record 39 has 39 closer cities against an optimal 28, record 40 has none against 12.
        record.m_nCloserCities = i % 40;
        record.m_nOptimalCities = 12 + (i % 5) * 4;
        record.m_nMultip = 70 + (i % 7) * 5;
        records.push_back(record);
    }
    return records;
}

void BM_Calculate(benchmark::State& state) {
    std::vector<CCorruptionRecord> records = MixOfRecords();
    // Must not exceed the 1024 records made, since it bounds the index below.
    const std::size_t nCount = static_cast<std::size_t>(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        CCorruptionRecord& record = records[i];
        Calculate(record);
        // Keeps the compiler from dropping the calculation as unused.
        benchmark::DoNotOptimize(record);
        // Wraps by comparison, which spares the timed loop a division.
        i = i + 1 == nCount ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
// 1 repeats the first record, 1024 goes round the whole mix.
BENCHMARK(BM_Calculate)->Arg(1)->Arg(1024);

} // namespace

BENCHMARK_MAIN();
