// The manual page and the README state the columns, the ranges and the limits that the
// program takes from its tables; they are prose, so these checks keep them from drifting.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/city_fields.h"
#include "files/csv_reader.h"
#include "tests/cli/run_program.h"

namespace {

const std::string kManPage = ReadWholeFile(VARNELLE_SOURCE_DIR "/cli/varnelle-calc.1.in");
const std::string kReadme = ReadWholeFile(VARNELLE_SOURCE_DIR "/README.md");

// The text of the manual page's .TP entry whose tag line starts with the option, up to the
// next entry or section, with roff's escaped minus signs made plain.
std::string ManEntry(std::string_view option) {
    std::string page = kManPage;
    for (std::size_t n; (n = page.find("\\-")) != std::string::npos;)
        page.replace(n, 2, "-");
    std::size_t nStart = std::string::npos;
    for (const char* tag : {"\n.TP\n.B ", "\n.TP\n.BI ", "\n.TP\n.BR "}) {
        const std::size_t n = page.find(tag + std::string(option));
        if (n != std::string::npos && page[n + std::string(tag).size() + option.size()] != '-')
            nStart = n;
    }
    if (nStart == std::string::npos)
        return {};
    std::string entry = page.substr(nStart, page.find("\n.TP", nStart + 1) - nStart);
    std::replace(entry.begin(), entry.end(), '\n', ' ');
    return entry;
}

TEST(Documents, ManPageGivesEachOptionTheTableRange) {
    struct Entry {
        std::string option;
        FieldRange range;
    };
    std::vector<Entry> entries = {{"--dist", RangeOf(&CCorruptionRecord::m_nDistNwSe)},
                                  {"--map", RangeOf(&CCorruptionRecord::m_nMapWidth)}};
    for (const CityField& field : kCityFields) {
        if (field.kind == FieldKind::Number && !field.option.empty())
            entries.push_back({std::string(field.option), field.range});
    }
    for (const Entry& entry : entries) {
        const std::string text = ManEntry(entry.option);
        EXPECT_NE(text.find(" from " + std::to_string(entry.range.nMin) + " to " +
                            std::to_string(entry.range.nMax)),
                  std::string::npos)
            << entry.option << ": " << text;
    }
    const std::string level = ManEntry("--level");
    EXPECT_NE(level.find(" from " + std::to_string(kLevelRange.nMin) + " (" +
                         std::string(kCorruptionLevelNames.front()) + ") to " +
                         std::to_string(kLevelRange.nMax) + " (" +
                         std::string(kCorruptionLevelNames.back()) + ")"),
              std::string::npos)
        << level;
}

// The CSV INPUT section lists the columns one to a line in bold, in the table's order.
TEST(Documents, ManPageListsTheColumnsOfTheTable) {
    const std::size_t nStart = kManPage.find("These names are read");
    const std::size_t nEnd = kManPage.find("Levels are written", nStart);
    ASSERT_NE(nEnd, std::string::npos);
    std::vector<std::string> listed;
    for (std::size_t n = kManPage.find("\n.B", nStart); n < nEnd;
         n = kManPage.find("\n.B", n + 1)) {
        const std::size_t nName = kManPage.find(' ', n) + 1;
        listed.push_back(kManPage.substr(nName, kManPage.find_first_of(" \n", nName) - nName));
    }
    std::vector<std::string> columns;
    for (const CityField& field : kCityFields)
        columns.emplace_back(field.column);
    EXPECT_EQ(listed, columns);
}

TEST(Documents, ReadmeAndManPageNameTheColumnsAndTheLimits) {
    for (const CityField& field : kCityFields)
        EXPECT_NE(kReadme.find("`" + std::string(field.column) + "`"), std::string::npos)
            << field.column;
    const std::string rowLimit = std::to_string(CsvReader::kMaxRowSize >> 20) + " MiB";
    const std::string cellLimit = std::to_string(CsvReader::kMaxCells) + " cells";
    for (const std::string* text : {&kReadme, &kManPage}) {
        EXPECT_NE(text->find(rowLimit), std::string::npos) << rowLimit;
        EXPECT_NE(text->find(cellLimit), std::string::npos) << cellLimit;
    }
}

} // namespace
