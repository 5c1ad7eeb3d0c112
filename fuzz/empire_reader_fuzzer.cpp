// The empire reader of varnelle-calc --empire on any bytes, read in blocks as small as one
// byte and through reads that come short or fail: no sanitizer report and no hang; the block
// size and short reads change nothing; a failed read is reported as such; an empire it
// refuses comes with a message and writes nothing; an empire it accepts is sound, every
// city's standing follows the rules read literally, its losses stay within its shields and
// trade, every report can be written, one more building anywhere saves what the ranking
// says, and the CSV it writes reads back to the same output.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/empire_run.h"
#include "files/csv_reader.h"
#include "files/empire_reader.h"
#include "files/output_buffer.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/scripted_source.h"
#include "model/corruption_losses.h"
#include "model/empire_decisions.h"
#include "model/next_building.h"
#include "model/record_fields.h"

namespace {

// The first byte picks the block size and the empire-wide settings.
struct Setup {
    std::size_t nBlock;
    CCorruptionRecord settings;
};

Setup PickSetup(std::uint8_t nByte) {
    constexpr std::array<std::size_t, 4> kBlocks = {1, 3, 8, 4096};
    Setup setup{kBlocks[nByte & 3], {}};
    setup.settings.m_nGovCorruption = (nByte >> 2) % 6;
    setup.settings.m_bCommercial = (nByte >> 5) & 1;
    if ((nByte >> 6) & 1)
        setup.settings.m_nMapWidth = setup.settings.m_nMapHeight = 1;
    if ((nByte >> 7) & 1)
        setup.settings.m_nMultip = setup.settings.m_nOptimalCities = 1;
    return setup;
}

struct Run {
    EmpireOutcome outcome;
    std::string output;
    std::string message;
};

Run RunOn(std::string_view input, std::size_t nBlock, const EmpireRequest& request,
          const CCorruptionRecord& settings, bool bJson = false) {
    TextSource in(input);
    StringSink out;
    CsvReader reader(in, nBlock);
    Run run;
    {
        OutputBuffer output(out, 64);
        run.outcome = RunEmpire(reader, request, settings, bJson, output, run.message);
    }
    run.output = out.Text();
    return run;
}

double SeatDistance(const EmpireCity& a, const EmpireCity& b) {
    const int nNwSe = std::abs(a.nPosNwSe - b.nPosNwSe), nNeSw = std::abs(a.nPosNeSw - b.nPosNeSw);
    return std::max(nNwSe, nNeSw) + std::min(nNwSe, nNeSw) * 0.5;
}

// The standings against the rules read literally, O(N^2).
void CheckStandings(const Empire& empire, const std::vector<CityStanding>& standings) {
    const EmpireSeats seats = FindSeats(empire);
    std::vector<double> x;
    for (std::size_t i = 0; i < empire.cities.size(); ++i) {
        const EmpireCity& city = empire.cities[i];
        const double toCapital = SeatDistance(city, empire.cities[seats.nCapital]);
        const bool bPalace = seats.nPalace != kNoCity &&
                             SeatDistance(city, empire.cities[seats.nPalace]) < toCapital;
        const std::size_t nSeat = bPalace ? seats.nPalace : seats.nCapital;
        Require(standings[i].nSeat == nSeat, "a city has the wrong seat");
        Require(standings[i].nDistNwSe == std::abs(city.nPosNwSe - empire.cities[nSeat].nPosNwSe),
                "a city has the wrong distance");
        Require(standings[i].nDistNeSw == std::abs(city.nPosNeSw - empire.cities[nSeat].nPosNeSw),
                "a city has the wrong distance");
        x.push_back(SeatDistance(city, empire.cities[nSeat]));
    }
    for (std::size_t i = 0; i < x.size(); ++i) {
        const auto nCloser = std::count_if(x.begin(), x.end(), [&](double y) { return y < x[i]; });
        Require(standings[i].nCloserCities == nCloser, "a city has the wrong Closer");
        Require(standings[i].nTotalCities == static_cast<int>(x.size()), "a wrong Total");
        Require(standings[i].results == Compute(CityRecord(empire, i, standings[i])),
                "a city's results are not the computation of its record");
    }
}

// What corruption takes is a share of what the city has, and none of what the file does not
// give.
void CheckLosses(const Empire& empire, const std::vector<CityStanding>& standings) {
    const std::vector<CorruptionLosses> losses = LossesOf(empire, standings);
    for (std::size_t i = 0; i < losses.size(); ++i) {
        const EmpireCity& city = empire.cities[i];
        Require(empire.bHasShields || city.nShields == 0, "shields where the file gives none");
        Require(empire.bHasTrade || city.nTrade == 0, "trade where the file gives none");
        Require(losses[i].nLostShields >= 0 && losses[i].nLostShields <= city.nShields,
                "more shields lost than the city has");
        Require(losses[i].nLostTrade >= 0 && losses[i].nLostTrade <= city.nTrade,
                "more trade lost than the city has");
    }
}

// Each ranked city against the empire worked out again with one more building there.
void CheckNextBuilding(const Empire& empire, const std::vector<CityStanding>& standings) {
    const NextBuildingRanking ranking = RankNextBuilding(empire, standings);
    const int nMax = RangeOf(&CCorruptionRecord::m_nNumBldgs).nMax;
    Require(ranking.cities.size() ==
                static_cast<std::size_t>(
                    std::count_if(empire.cities.begin(), empire.cities.end(),
                                  [&](const EmpireCity& city) { return city.nBuildings < nMax; })),
            "the ranking leaves out a city below the most buildings, or keeps one at them");
    for (std::size_t k = 0; k < ranking.cities.size(); ++k) {
        const NextBuilding& next = ranking.cities[k];
        if (k > 0) {
            const NextBuilding& before = ranking.cities[k - 1];
            Require(before.nSaved > next.nSaved ||
                        (before.nSaved == next.nSaved && before.nCity < next.nCity),
                    "the ranking is out of order");
        }
        Empire more = empire;
        ++more.cities[next.nCity].nBuildings;
        const std::vector<CityStanding> after = *WorkOut(more);
        for (std::size_t i = 0; i < after.size(); ++i) {
            Require(i == next.nCity || after[i].results == standings[i].results,
                    "a building changed another city's results");
        }
        const int nTotal = standings[next.nCity].results.nTotal;
        const int nTotalAfter = after[next.nCity].results.nTotal;
        Require(next.nTotal == nTotal && next.nTotalAfter == nTotalAfter,
                "a ranked city's totals are not the empire's");
        const std::int64_t nSaved = ranking.bSavesYields
                                        ? LossesOf(empire, standings)[next.nCity].Sum() -
                                              LossesOf(more, after)[next.nCity].Sum()
                                        : std::int64_t{nTotal} - nTotalAfter;
        Require(next.nSaved == nSaved, "a ranked city's saving is not one more building's");
    }
}

} // namespace

// The first byte picks the block size and the settings, the second how the reads go
// (ScriptedSource); the rest is the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const Setup setup = PickSetup(data[0]);
    const std::uint8_t nScript = data[1];
    const std::string_view input(reinterpret_cast<const char*>(data + 2), size - 2);

    // The reader: in tiny blocks and short reads and in one, the same verdict and the same
    // empire, but where a read fails.
    ScriptedSource source(input, nScript);
    CsvReader reader(source, setup.nBlock);
    EmpireFile empire;
    std::string message;
    const bool bAccepted = ReadEmpire(reader, setup.settings, empire, message);
    Require(bAccepted == message.empty(), "a verdict without a message, or the reverse");
    Require(source.Failed() == (message == "cannot read: " + std::string(ScriptedSource::kFailure)),
            "a failed read went unreported, or one was reported that did not happen");
    if (source.Failed())
        return 0;
    const EmpireRequest csv;
    const Run whole = RunOn(input, input.size() + 1, csv, setup.settings);
    Require((whole.outcome == EmpireOutcome::Done) == bAccepted,
            "the block size decides whether the empire is read");
    if (!bAccepted) {
        Require(whole.output.empty(), "a refused empire wrote something");
        Require(whole.message == message, "the block size changes the message");
        return 0;
    }
    Require(!FindProblem(empire.empire), "an accepted empire has a problem");
    const auto standings = WorkOut(empire.empire);
    Require(standings.has_value(), "an accepted empire cannot be worked out");
    if (empire.empire.cities.size() <= 300)
        CheckStandings(empire.empire, *standings);
    CheckLosses(empire.empire, *standings);
    if (empire.empire.cities.size() <= 30)
        CheckNextBuilding(empire.empire, *standings);

    // The CSV written reads back to the same output: the worked-out columns are then in
    // place and hold what they would be given again.
    const Run again = RunOn(whole.output, setup.nBlock, csv, setup.settings);
    Require(again.outcome == EmpireOutcome::Done, "the written empire is refused");
    Require(again.output == whole.output, "the written empire does not read back the same");

    // Every report, as text and as JSON; the ranking against moving the palace.
    EmpireRequest reports;
    reports.nPalaceSites = 3;
    reports.nNextBuildings = 3;
    reports.bGovernments = reports.bSummary = true;
    for (bool bJson : {false, true}) {
        Require(RunOn(input, setup.nBlock, reports, setup.settings, bJson).outcome ==
                    EmpireOutcome::Done,
                "the reports cannot be written");
    }
    if (empire.empire.cities.size() <= 30) {
        const PalaceRanking ranking = *RankPalaceSites(empire.empire);
        for (const PalaceSite& site : ranking.sites) {
            Empire moved = empire.empire;
            for (EmpireCity& city : moved.cities) {
                if (city.seat == Seat::ForbiddenPalace)
                    city.seat = Seat::None;
            }
            moved.cities[site.nCity].seat = Seat::ForbiddenPalace;
            Require(site.nSumTotal == SumOfTotals(*WorkOut(moved)),
                    "a site's sum is not the empire's with the palace there");
        }
    }
    return 0;
}
