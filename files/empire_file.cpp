#include "files/empire_file.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "files/city_fields.h"
#include "files/csv_header.h"
#include "files/csv_reader.h"
#include "files/csv_writer.h"
#include "files/text_encoding.h"
#include "model/record_fields.h"

namespace {

// The empire-wide settings and the per-city inputs, in the order a new file has them (the
// Forbidden Palace flag, last of a city's own, only where some city has one). Every other
// field of the record is worked out from the positions, so a file's column of it is dropped.
constexpr const auto& kSettingMembers = kEmpireWideInputs;
constexpr std::array<int CCorruptionRecord::*, 3> kCityMembers = {
    kCityOwnInputs[0], kCityOwnInputs[1], kCityOwnInputs[2]};
constexpr auto kPalaceMember = kCityOwnInputs[3];
static_assert(kPalaceMember == &CCorruptionRecord::m_bForbiddenPalace);

// The position among the columns passed through of the first named kNameColumn, or their
// count.
std::size_t NameColumnOf(const EmpireFile& file) {
    for (std::size_t i = 0; i < file.passedColumns.size(); ++i) {
        if (EqualsIgnoringCase(TrimmedBlanks(file.passedColumns[i]), kNameColumn))
            return i;
    }
    return file.passedColumns.size();
}

// The header cells whose cells each city keeps beside it, in the header's order: those passed
// through, but for the name's, and those of an added column that is not worked out for the
// empire (the losses of a yield it does not give), which the command line passes through too.
std::vector<std::size_t> KeptCells(const EmpireFile& file, std::size_t nNameCell) {
    const auto added = AddedColumnNames();
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < file.headerCells.size(); ++i) {
        const std::string_view column = file.headerColumns[i];
        const auto nAdded =
            static_cast<std::size_t>(std::find(added.begin(), added.end(), column) - added.begin());
        const bool bPassed = column.empty() && i != nNameCell;
        if (bPassed || (nAdded < added.size() && !WritesAddedColumn(file.empire, nAdded)))
            kept.push_back(i);
    }
    return kept;
}

// Whether a header cell holds a separator the reader might take instead of the file's own.
bool HoldsOtherSeparator(std::string_view cell, char separator) {
    return std::any_of(kSeparators.begin(), kSeparators.end(), [&](char other) {
        return other != separator && cell.find(other) != std::string_view::npos;
    });
}

std::string SettingText(const CCorruptionRecord& settings, int CCorruptionRecord::*member) {
    const int nValue = settings.*member;
    if (FieldOf(member).kind == FieldKind::Level && kLevelRange.Contains(nValue))
        return std::string(kCorruptionLevelNames[static_cast<std::size_t>(nValue)]);
    return std::to_string(nValue);
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// What the byte-order mark's bytes are as Windows-1252 text: a first cell starting with
// them is quoted, or the file would start with a mark.
constexpr std::string_view kByteOrderMarkAs1252 = "\xC3\xAF\xC2\xBB\xC2\xBF";

// The columns the planner writes, in the order of a new file: the name, the position and
// seat, the city's own inputs, then the settings; and the worked-out columns, written only
// where the file has them.
enum class Cell { Name, PosNwSe, PosNeSw, Seat, Own, Palace, Shields, Trade, Setting, WorkedOut };
struct PlannerColumn {
    std::string_view name;
    Cell cell;
    // Of kCityMembers for Own, of kSettingMembers for Setting, of AddedColumnNames for
    // WorkedOut.
    std::size_t nIndex = 0;
};

std::vector<PlannerColumn> PlannerColumns() {
    std::vector<PlannerColumn> columns = {{kNameColumn, Cell::Name},
                                          {kPosNwSeColumn, Cell::PosNwSe},
                                          {kPosNeSwColumn, Cell::PosNeSw},
                                          {kSeatColumn, Cell::Seat}};
    for (std::size_t i = 0; i < kCityMembers.size(); ++i)
        columns.push_back({FieldOf(kCityMembers[i]).name, Cell::Own, i});
    columns.push_back({FieldOf(kPalaceMember).name, Cell::Palace});
    columns.push_back({kShieldsColumn, Cell::Shields});
    columns.push_back({kTradeColumn, Cell::Trade});
    for (std::size_t i = 0; i < kSettingMembers.size(); ++i)
        columns.push_back({FieldOf(kSettingMembers[i]).name, Cell::Setting, i});
    const auto added = AddedColumnNames();
    for (std::size_t i = 0; i < added.size(); ++i)
        columns.push_back({added[i], Cell::WorkedOut, i});
    return columns;
}

// One column as it is written: the planner's, or the one passed through at nExtra.
struct WrittenColumn {
    const PlannerColumn* pPlanner;
    std::size_t nExtra;
    std::string_view header;
};

// The file's columns in the file's order, then the planner's that it lacks in the planner's
// order, then any passed through that it did not name.
std::vector<WrittenColumn> WrittenColumns(const EmpireDocument& document,
                                          const std::vector<PlannerColumn>& planner,
                                          const std::vector<bool>& bWrites) {
    std::vector<WrittenColumn> written;
    std::vector<bool> bPlaced(planner.size(), false);
    std::size_t nExtra = 0;
    for (const FileColumn& column : document.dialect.columns) {
        if (column.column.empty()) {
            if (nExtra < document.extraColumns.size()) {
                written.push_back({nullptr, nExtra, document.extraColumns[nExtra]});
                ++nExtra;
            }
            continue;
        }
        for (std::size_t k = 0; k < planner.size(); ++k) {
            if (planner[k].name == column.column && bWrites[k] && !bPlaced[k]) {
                written.push_back({&planner[k], 0, column.header});
                bPlaced[k] = true;
            }
        }
    }
    for (std::size_t k = 0; k < planner.size(); ++k) {
        if (bWrites[k] && !bPlaced[k])
            written.push_back({&planner[k], 0, planner[k].name});
    }
    for (; nExtra < document.extraColumns.size(); ++nExtra)
        written.push_back({nullptr, nExtra, document.extraColumns[nExtra]});
    return written;
}

bool HasColumn(const FileDialect& dialect, std::string_view column) {
    return std::any_of(dialect.columns.begin(), dialect.columns.end(),
                       [&](const FileColumn& file) { return file.column == column; });
}

// Every city's values of the worked-out columns written, the losses only where one of theirs
// is; nothing where none is written or the empire cannot be worked out.
std::vector<AddedValues> WorkedOutValues(const Empire& empire,
                                         const std::vector<WrittenColumn>& columns) {
    bool bAny = false;
    bool bLosses = false;
    for (const WrittenColumn& column : columns) {
        if (column.pPlanner == nullptr || column.pPlanner->cell != Cell::WorkedOut)
            continue;
        bAny = true;
        bLosses = bLosses || column.pPlanner->name == kLostShieldsColumn ||
                  column.pPlanner->name == kLostTradeColumn;
    }
    if (!bAny)
        return {};
    const std::optional<std::vector<CityStanding>> standings = WorkOut(empire);
    if (!standings)
        return {};
    return AddedValuesOf(empire, *standings, bLosses);
}

// The text in the document's encoding; UTF-8 where a character has no place in it, or where
// the Windows-1252 bytes would read back as UTF-8, as another text.
std::string Encoded(std::string text, TextEncoding encoding) {
    if (encoding != TextEncoding::Windows1252)
        return text;
    std::optional<std::string> bytes = EncodeWindows1252(text);
    if (!bytes || (*bytes != text && IsValidUtf8(*bytes)))
        return text;
    return std::move(*bytes);
}

} // namespace

std::string WithHeaderWarnings(std::string text, const EmpireFileReport& report) {
    for (const std::string& warning : report.warnings)
        text += "; " + warning;
    return text;
}

bool ReadEmpireFile(std::string_view text, EmpireDocument& document, EmpireFileReport& report,
                    CapitalRule capitalRule) {
    report = {};
    EmpireFile file;
    EmpireDocument read;
    // A file that is not UTF-8 is what a spreadsheet writes in the system's code page.
    const std::size_t nMark = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    std::string decoded;
    if (!IsValidUtf8(text.substr(nMark))) {
        read.dialect.encoding = TextEncoding::Windows1252;
        decoded = std::string(text.substr(0, nMark)) + DecodeWindows1252(text.substr(nMark));
        text = decoded;
    }
    // Which header cell holds the names, and which cells are kept; known once the header is
    // read.
    std::optional<std::size_t> nameCell;
    std::vector<std::size_t> keptCells;
    const auto nameCellOf = [&file] {
        const std::size_t nNameColumn = NameColumnOf(file);
        return nNameColumn < file.passedCells.size() ? file.passedCells[nNameColumn] : kNoCity;
    };
    EmpireReading reading;
    reading.warn = [&report](std::string_view warning) { report.warnings.emplace_back(warning); };
    reading.capitalRule = capitalRule;
    reading.onCity = [&](const CsvReader& row) {
        if (!nameCell) {
            nameCell = nameCellOf();
            keptCells = KeptCells(file, *nameCell);
        }
        CityNotes notes;
        if (*nameCell != kNoCity)
            notes.name = row.CellText(*nameCell);
        for (std::size_t nCell : keptCells)
            notes.extra.push_back(row.CellText(nCell));
        read.notes.push_back(std::move(notes));
    };
    CsvReader reader(text);
    if (!ReadEmpire(reader, Empire{}.settings, file, report.error, reading))
        return false;
    const std::size_t nNameCell = nameCellOf();
    keptCells = KeptCells(file, nNameCell);
    for (std::size_t nCell : keptCells)
        read.extraColumns.push_back(file.headerCells[nCell]);
    FileDialect& dialect = read.dialect;
    dialect.separator = file.separator;
    dialect.bByteOrderMark = file.bByteOrderMark;
    dialect.lineEnd = file.lineEnd;
    // Every column stays where it was; a worked-out one is worked out again on saving.
    std::vector<bool> bKept(file.headerCells.size(), false);
    for (std::size_t nCell : keptCells)
        bKept[nCell] = true;
    for (std::size_t i = 0; i < file.headerCells.size(); ++i) {
        const std::string_view column = i == nNameCell ? kNameColumn
                                        : bKept[i]     ? std::string_view()
                                                       : file.headerColumns[i];
        dialect.columns.push_back({file.headerCells[i], column});
    }
    read.empire = std::move(file.empire);
    document = std::move(read);
    return true;
}

std::string WriteEmpireFile(const EmpireDocument& document) {
    const Empire& empire = document.empire;
    const FileDialect& dialect = document.dialect;
    bool bPalaceColumn = false;
    for (const EmpireCity& city : empire.cities)
        bPalaceColumn = bPalaceColumn || city.forbiddenPalace.has_value();
    const bool bEmpirePalace = FindSeats(empire).nPalace != kNoCity;
    const std::vector<PlannerColumn> planner = PlannerColumns();
    std::vector<bool> bWrites(planner.size(), true);
    for (std::size_t k = 0; k < planner.size(); ++k) {
        const Cell cell = planner[k].cell;
        bWrites[k] = cell == Cell::Palace      ? bPalaceColumn
                     : cell == Cell::Shields   ? empire.bHasShields
                     : cell == Cell::Trade     ? empire.bHasTrade
                     : cell == Cell::WorkedOut ? WritesAddedColumn(empire, planner[k].nIndex) &&
                                                     HasColumn(dialect, planner[k].name)
                                               : true;
    }
    const std::vector<WrittenColumn> columns = WrittenColumns(document, planner, bWrites);
    // The worked-out columns are filled as the command line fills them, and left empty where
    // the empire cannot be worked out (it has no capital yet). Working out costs a Compute or
    // three a city, spent only on a file that has such a column.
    const std::vector<AddedValues> worked = WorkedOutValues(empire, columns);

    StringSink sink;
    {
        OutputBuffer output(sink);
        CsvWriter writer(output, dialect.separator, dialect.lineEnd);
        // The reader takes the separator under which the most header cells name known columns.
        // A header cell may hold names joined by another separator, more of them than the
        // planner's own columns; a quoted first cell followed by the file's separator then
        // makes the header unreadable under any other.
        const bool bQuoteFirst =
            std::any_of(columns.begin(), columns.end(),
                        [&](const WrittenColumn& column) {
                            return HoldsOtherSeparator(column.header, dialect.separator);
                        }) ||
            columns.front().header.starts_with(kByteOrderMarkAs1252);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i == 0 && bQuoteFirst)
                writer.QuotedCell(columns[i].header);
            else
                writer.Cell(columns[i].header);
        }
        writer.EndRow();

        std::array<std::string, kSettingMembers.size()> settings;
        for (std::size_t i = 0; i < kSettingMembers.size(); ++i)
            settings[i] = SettingText(empire.settings, kSettingMembers[i]);
        for (std::size_t nCity = 0; nCity < empire.cities.size(); ++nCity) {
            const EmpireCity& city = empire.cities[nCity];
            const CityNotes* pNotes =
                nCity < document.notes.size() ? &document.notes[nCity] : nullptr;
            for (const WrittenColumn& column : columns) {
                if (column.pPlanner == nullptr) {
                    const bool bHas = pNotes != nullptr && column.nExtra < pNotes->extra.size();
                    writer.Cell(bHas ? std::string_view(pNotes->extra[column.nExtra])
                                     : std::string_view());
                    continue;
                }
                const std::size_t nIndex = column.pPlanner->nIndex;
                switch (column.pPlanner->cell) {
                case Cell::Name:
                    writer.Cell(pNotes != nullptr ? std::string_view(pNotes->name)
                                                  : std::string_view());
                    break;
                case Cell::PosNwSe:
                    writer.Number(city.nPosNwSe);
                    break;
                case Cell::PosNeSw:
                    writer.Number(city.nPosNeSw);
                    break;
                case Cell::Seat:
                    writer.Cell(SeatText(city.seat));
                    break;
                case Cell::Own:
                    writer.Number(nIndex == 0   ? city.nBuildings
                                  : nIndex == 1 ? city.bWltk
                                                : city.bConnected);
                    break;
                case Cell::Palace:
                    writer.Number(city.forbiddenPalace.value_or(bEmpirePalace ? 1 : 0));
                    break;
                case Cell::Shields:
                    writer.Number(city.nShields);
                    break;
                case Cell::Trade:
                    writer.Number(city.nTrade);
                    break;
                case Cell::Setting:
                    writer.Cell(settings[nIndex]);
                    break;
                case Cell::WorkedOut:
                    if (worked.empty())
                        writer.Cell({});
                    else
                        writer.Number(worked[nCity][nIndex]);
                    break;
                }
            }
            writer.EndRow();
        }
        output.Flush(); // a string takes every byte
    }
    // The mark is the same bytes in either encoding.
    std::string text(dialect.bByteOrderMark ? kByteOrderMark : std::string_view());
    text += Encoded(sink.Text(), dialect.encoding);
    return text;
}
