// The empire engine against its yardstick, one Compute, measured in the same run: a full
// recompute of N random cities and the Forbidden Palace ranking, each reported per city (and
// per site and city for the ranking) as a multiple of one Compute, in the counter
// "x_compute".
//   build/bench/empire_benchmark                      (each run 5 times, medians shown)
//   build/bench/empire_benchmark --benchmark_repetitions=1 (once each, quicker)
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/empire.h"
#include "model/empire_calculation.h"
#include "model/empire_decisions.h"

namespace {

// N cities on distinct random positions of the whole range, with a few buildings and
// flags each, a capital and a Forbidden Palace, on a huge map.
Empire RandomEmpire(std::size_t nCities) {
    std::mt19937 random(static_cast<unsigned>(nCities));
    std::uniform_int_distribution<int> position(kPositionRange.nMin, kPositionRange.nMax);
    std::set<std::pair<int, int>> taken;
    Empire empire;
    empire.settings.m_nMapWidth = empire.settings.m_nMapHeight = 160;
    empire.settings.m_nOptimalCities = 32;
    while (empire.cities.size() < nCities) {
        EmpireCity city;
        city.nPosNwSe = position(random);
        city.nPosNeSw = position(random);
        if (!taken.emplace(city.nPosNwSe, city.nPosNeSw).second)
            continue;
        city.nBuildings = static_cast<int>(random() % 4);
        city.bWltk = static_cast<int>(random() % 2);
        city.bConnected = static_cast<int>(random() % 2);
        empire.cities.push_back(city);
    }
    empire.cities[0].seat = Seat::Capital;
    empire.cities[1].seat = Seat::ForbiddenPalace;
    return empire;
}

// Nanoseconds of one Compute by number of records, set by the yardsticks, which run first.
std::map<std::string, double> g_computeNs;

// The records of a worked-out empire of N cities, so that the yardstick computes what the
// engine does, taken in turn. Over 1,000 records the branch predictor learns the whole
// round, and so it does in the engine's runs over the same 1,000 cities: each run is
// compared with the yardstick of its own number of cities.
void BM_Compute(benchmark::State& state) {
    const Empire empire = RandomEmpire(static_cast<std::size_t>(state.range(0)));
    const auto standings = *WorkOut(empire);
    std::vector<CCorruptionRecord> records;
    for (std::size_t i = 0; i < standings.size(); ++i)
        records.push_back(CityRecord(empire, i, standings[i]));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Compute(records[i]));
        i = i + 1 == records.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_Compute)->Arg(1000)->Arg(10000);

void BM_WorkOut(benchmark::State& state) {
    const Empire empire = RandomEmpire(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(WorkOut(empire));
    state.counters["per_city"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_WorkOut)->Arg(1000)->Arg(10000);

void BM_RankPalaceSites(benchmark::State& state) {
    const Empire empire = RandomEmpire(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(RankPalaceSites(empire));
    const double nPairs = static_cast<double>(state.range(0)) * static_cast<double>(state.range(0));
    state.counters["per_city"] = benchmark::Counter(
        nPairs, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RankPalaceSites)->Arg(1000)->Unit(benchmark::kMillisecond);

// A drag: one ordinary city moved back and forth across the empire.
void BM_MoveCity(benchmark::State& state) {
    EmpireCalculation calculation(RandomEmpire(static_cast<std::size_t>(state.range(0))));
    const EmpireCity city = calculation.GetEmpire().cities[2];
    int nStep = 0;
    for (auto _ : state) {
        const int nOffset = (nStep++ % 64) * 7;
        calculation.MoveCity(2, (city.nPosNwSe + nOffset) % 1001, city.nPosNeSw);
        benchmark::DoNotOptimize(calculation.SumTotal());
    }
    state.counters["per_city"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_MoveCity)->Arg(1000);

// Every position of a 1001 by 1001 map coloured for a new city: what a map repaint asks.
void BM_FoundingMap(benchmark::State& state) {
    const Empire empire = RandomEmpire(1000);
    std::vector<int> totals(std::size_t{1001} * 1001);
    for (auto _ : state) {
        const FoundingOutlook outlook(empire);
        std::size_t i = 0;
        for (int p = 0; p <= 1000; ++p) {
            for (int q = 0; q <= 1000; ++q)
                totals[i++] = outlook.ResultsAt(p, q).nTotal;
        }
        benchmark::DoNotOptimize(totals.data());
    }
    state.SetItemsProcessed(state.iterations() * 1001 * 1001);
}
BENCHMARK(BM_FoundingMap)->Unit(benchmark::kMillisecond);

// Adds x_compute, the per-city time over one Compute of the same number of cities, to every
// run after the yardsticks.
// With repetitions only the medians are compared: other programs on the machine make single
// runs swing, and the yardstick with them.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> copies = runs;
        for (Run& run : copies) {
            const bool bComparable =
                run.run_type == Run::RT_Iteration || run.aggregate_name == "median";
            if (!bComparable)
                continue;
            const std::string& nCities = run.run_name.args;
            if (run.run_name.function_name == "BM_Compute" && run.iterations > 0)
                g_computeNs[nCities] = run.GetAdjustedCPUTime() *
                                       benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                                       benchmark::GetTimeUnitMultiplier(run.time_unit);
            const auto perCity = run.counters.find("per_city");
            const auto yardstick = g_computeNs.find(nCities);
            if (perCity != run.counters.end() && yardstick != g_computeNs.end())
                run.counters["x_compute"] =
                    benchmark::Counter(perCity->second.value * 1e9 / yardstick->second);
        }
        ConsoleReporter::ReportRuns(copies);
    }
};

} // namespace

int main(int argc, char** argv) {
    // Defaults that the command line can still override.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string aggregatesOnly = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, {repetitions.data(), aggregatesOnly.data()});
    argc = static_cast<int>(args.size());
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
