/*
 * Reads an empire from CSV and writes the same rows back with the worked-out columns filled in.
 * ReadEmpire matches the header against a table of known columns, which gives each recognised cell
 * a binding saying where its value goes; each row then becomes a city, a share in the empire-wide
 * settings and a stretch of kept text. Checks across cities follow the last row and name their
 * culprits by the lines noted while reading. WriteEmpireCsv needs the EmpireFile so filled and one
 * standing per city in row order. The added columns share one index order across names, values and
 * cells, so these must change together.
 */
#include "files/empire_reader.h"

#include <algorithm>

#include "files/city_fields.h"
#include "files/csv_header.h"
#include "files/csv_writer.h"
#include "model/corruption_losses.h"

namespace {

// These four columns have no member in the corruption record, hence the nullptr. Their parsed
// values reach the city through Binding::number instead.
constexpr CityField kPosNwSeField{kPosNwSeColumn, "", nullptr, FieldKind::Number, kPositionRange};
constexpr CityField kPosNeSwField{kPosNeSwColumn, "", nullptr, FieldKind::Number, kPositionRange};
constexpr CityField kShieldsField{kShieldsColumn, "", nullptr, FieldKind::Number, kShieldsRange};
constexpr CityField kTradeField{kTradeColumn, "", nullptr, FieldKind::Number, kTradeRange};

// What a header cell is to the empire.
struct Binding {
    // CityNumber: a number of the city's own that is no input of its record (its position,
    // shields and trade).
    enum Role { CityNumber, SeatOf, Own, Setting, Added } role;
    // Position of the cell in a row. It is 0 in the shared table and set by BindHeader on its own
    // copy of the binding.
    std::size_t nCell;
    std::string_view name;             // the column's own name, for messages
    const CityField* field = nullptr;  // for CityNumber, Own and Setting
    std::size_t nAdded = 0;            // for Added
    // Stays null for the other roles, which lets ReadEmpire find the shields and trade columns by
    // comparing this pointer alone.
    int EmpireCity::*number = nullptr; // for CityNumber
};

// For each empire-wide column, the line that gave its value first (0 before any row).
using SettingLines = std::array<long long, kEmpireWideInputs.size()>;

// The member must be one of kEmpireWideInputs: for any other the result is the array's size, one
// past the end of SettingLines. Bindings with the Setting role meet this, as Columns gives that
// role to no other fields.
std::size_t SettingIndex(int CCorruptionRecord::*member) {
    return static_cast<std::size_t>(
        std::find(kEmpireWideInputs.begin(), kEmpireWideInputs.end(), member) -
        kEmpireWideInputs.begin());
}

// The columns an empire file's header may name, and what each is to the empire; a cell
// binds to the entry at the same position. Built once from the field tables: the position and
// seat columns, the worked-out columns, then the cities' own inputs and the settings.
struct EmpireColumns {
    // Grows in step with bindings, since add pushes to both. An index that MatchHeader finds here
    // is used directly on bindings.
    std::vector<KnownColumn> known;
    std::vector<Binding> bindings; // nCell unset
};

// A function-local static is built on the first call, and C++ makes that initialisation
// thread-safe. The bindings keep pointers to fields, so those fields must live as long as the
// table; the four constants above do, being at namespace scope.
const EmpireColumns& Columns() {
    static const EmpireColumns columns = [] {
        EmpireColumns table;
        const auto add = [&](std::string_view alias, const Binding& binding) {
            table.known.push_back({binding.name, alias});
            table.bindings.push_back(binding);
        };
        const auto addNumber = [&](const CityField& field, int EmpireCity::*number) {
            add({}, {Binding::CityNumber, 0, field.column, &field, 0, number});
        };
        addNumber(kPosNwSeField, &EmpireCity::nPosNwSe);
        addNumber(kPosNeSwField, &EmpireCity::nPosNeSw);
        add({}, {Binding::SeatOf, 0, kSeatColumn});
        addNumber(kShieldsField, &EmpireCity::nShields);
        addNumber(kTradeField, &EmpireCity::nTrade);
        const auto added = AddedColumnNames();
        for (std::size_t i = 0; i < added.size(); ++i) {
            // An added column that is also a field of the city table can be named by its option
            // spelling too. Where no field has the name, the alias is empty.
            const CityField* field = FindFieldByColumn(added[i]);
            add(field != nullptr ? OptionSpelling(*field) : std::string_view{},
                {Binding::Added, 0, added[i], nullptr, i});
        }
        // A field in neither list gets no binding from this loop, so a column of it is known only
        // if it was added above as a worked-out one.
        for (const CityField& field : kCityFields) {
            const auto in = [&](const auto& members) {
                return std::count(members.begin(), members.end(), field.member) != 0;
            };
            if (in(kCityOwnInputs))
                add(OptionSpelling(field), {Binding::Own, 0, field.column, &field});
            else if (in(kEmpireWideInputs))
                add(OptionSpelling(field), {Binding::Setting, 0, field.column, &field});
        }
        return table;
    }();
    return columns;
}

// MatchHeader gives one index per header cell. From these, headerCells and headerColumns get an
// entry for each cell, while passedCells and passedColumns get one only for cells that match no
// known column. Bindings come out in header order, which is the order ReadRow later reads and
// reports cells in.
bool BindHeader(const CsvReader& reader, std::vector<Binding>& bindings, EmpireFile& file,
                std::string& message, const std::function<void(std::string_view)>& warn) {
    const EmpireColumns& columns = Columns();
    std::vector<std::size_t> named;
    if (!MatchHeader(reader, columns.known, named, message, warn))
        return false;
    for (std::size_t i = 0; i < named.size(); ++i) {
        // An index equal to the size of the known table means that the cell names no known column.
        const bool bPassed = named[i] == columns.known.size();
        file.headerCells.push_back(reader.CellText(i));
        file.headerColumns.push_back(bPassed ? std::string_view() : columns.known[named[i]].name);
        if (bPassed) {
            file.passedCells.push_back(i);
            file.passedColumns.push_back(file.headerCells.back());
            continue;
        }
        bindings.push_back(columns.bindings[named[i]]);
        bindings.back().nCell = i;
    }
    // Other columns may be missing: a city then keeps its default for that input, and a setting
    // keeps the value the caller passed to ReadEmpire.
    for (std::string_view required : {kPosNwSeColumn, kPosNeSwColumn, kSeatColumn}) {
        if (std::none_of(bindings.begin(), bindings.end(),
                         [&](const Binding& b) { return b.name == required; })) {
            message = Joined({AtLine(reader.RowLine()),
                              FileMessage(Marked("file", "the header has no column %1 (an empire "
                                                         "needs pos_nwse, pos_nesw and seat)"),
                                          {required})});
            return false;
        }
    }
    return true;
}

// Translates a record member to the city's matching field. The Forbidden Palace flag is an
// optional, so a city read without that column has no value there, which differs from having 0;
// WriteEmpireFile relies on this to decide whether to write the column.
void SetOwnInput(EmpireCity& city, int CCorruptionRecord::*member, int nValue) {
    if (member == &CCorruptionRecord::m_nNumBldgs)
        city.nBuildings = nValue;
    else if (member == &CCorruptionRecord::m_bWltk)
        city.bWltk = nValue;
    else if (member == &CCorruptionRecord::m_bConnected)
        city.bConnected = nValue;
    else if (member == &CCorruptionRecord::m_bForbiddenPalace)
        city.forbiddenPalace = nValue;
}

// An empire-wide column holds one value throughout: the first row's sets the empire's
// setting, and every later row must repeat it.
bool ReadSetting(const CsvReader& reader, const Binding& binding, int nValue,
                 CCorruptionRecord& settings, SettingLines& firstLines, std::string& message) {
    long long& nFirstLine = firstLines[SettingIndex(binding.field->member)];
    int& nSetting = settings.*binding.field->member;
    if (nFirstLine == 0) {
        nFirstLine = reader.CellLine(binding.nCell);
        nSetting = nValue;
        return true;
    }
    // Parsed numbers are compared, not cell texts, so two spellings of one value agree.
    if (nValue == nSetting)
        return true;
    // A level is named as the file most likely gives it, whichever way the first row did.
    const bool bLevel = binding.field->kind == FieldKind::Level && kLevelRange.Contains(nSetting);
    const std::string first =
        bLevel ? std::string(kCorruptionLevelNames[static_cast<std::size_t>(nSetting)])
               : std::to_string(nSetting);
    message = Joined({AtCell(reader.CellLine(binding.nCell), binding.name),
                      FileMessage(Marked("file", "%1 differs from %2 on line %3; an empire-wide "
                                                 "column holds one value in every row"),
                                  {ShownValue(reader.CellValue(binding.nCell)), first,
                                   std::to_string(nFirstLine)})});
    return false;
}

// Reads one row's cells into a city and the empire's settings, and notes where its added
// cells are.
bool ReadRow(const CsvReader& reader, const std::vector<Binding>& bindings, EmpireCity& city,
             EmpireFile::Row& row, CCorruptionRecord& settings, SettingLines& settingLines,
             std::string& message) {
    // Stops at the leftmost cell at fault. ReadEmpire drops the unfinished city then, but settings
    // may already hold values from this row, so file is not to be used after a failure.
    for (const Binding& binding : bindings) {
        const std::string_view value = reader.CellValue(binding.nCell);
        const CityField* field = binding.field;
        int nValue = 0;
        switch (binding.role) {
        case Binding::Added:
            // The old value is not parsed, so any text is accepted here. The cell is kept because
            // WriteEmpireCsv writes over it within this row's text. The continue goes on to the
            // next binding, past the number parsing below.
            row.addedCells[binding.nAdded] = reader.Cells()[binding.nCell];
            continue;
        case Binding::SeatOf:
            if (ParseSeat(value, city.seat))
                continue;
            message =
                Joined({AtCell(reader.CellLine(binding.nCell), binding.name),
                        FileMessage(Marked("file", "%1 is not a seat: use capital, fp or nothing"),
                                    {ShownValue(value)})});
            return false;
        case Binding::CityNumber:
        case Binding::Own:
        case Binding::Setting:
            break;
        }
        // The three roles that get here have a field set; SeatOf and Added, which do not, have
        // left the switch already.
        if (!ParseFieldValue(*field, value, nValue)) {
            message = AtCell(reader.CellLine(binding.nCell), binding.name) +
                      DescribeRefusedValue(*field, value);
            return false;
        }
        if (binding.role == Binding::Setting) {
            if (!ReadSetting(reader, binding, nValue, settings, settingLines, message))
                return false;
        } else if (binding.role == Binding::CityNumber)
            city.*binding.number = nValue;
        else
            SetOwnInput(city, field->member, nValue);
    }
    return true;
}

// Used once BindHeader has succeeded, for two of the columns it requires.
std::size_t CellOf(const std::vector<Binding>& bindings, std::string_view name) {
    for (const Binding& binding : bindings) {
        if (binding.name == name)
            return binding.nCell;
    }
    return 0; // unreachable: the header was checked for the column
}

// Shared by ReadEmpire, which meets the extra row while reading, and DescribeProblem, so both word
// the refusal alike.
std::string TooManyCities(long long nLine) {
    return Joined(
        {AtLine(nLine), FileMessage(Marked("file", "one city too many: an empire holds at most %1 "
                                                   "cities"),
                                    {std::to_string(kMaxEmpireCities)})});
}

// The first thing that keeps the cities from being one empire, named by line and column.
std::string DescribeProblem(const EmpireFile& file, const EmpireProblem& problem) {
    // Relies on rows and cities being parallel: rows[n] is where cities[n] came from.
    const auto line = [&](std::size_t nCity) { return std::to_string(file.rows[nCity].nLine); };
    switch (problem.kind) {
    case EmpireProblem::PositionOutOfRange: {
        const EmpireCity& city = file.empire.cities[problem.nCity];
        const CityField& field = problem.bNeSw ? kPosNeSwField : kPosNwSeField;
        return AtCell(file.rows[problem.nCity].nPosLine, field.column) +
               DescribeRefusedValue(field,
                                    std::to_string(problem.bNeSw ? city.nPosNeSw : city.nPosNwSe));
    }
    case EmpireProblem::SecondCapital:
        return Joined({AtCell(file.rows[problem.nCity].nSeatLine, kSeatColumn),
                       FileMessage(Marked("file", "a second capital; the capital is on line %1"),
                                   {line(problem.nOther)})});
    case EmpireProblem::SecondPalace:
        return Joined({AtCell(file.rows[problem.nCity].nSeatLine, kSeatColumn),
                       FileMessage(Marked("file", "a second Forbidden Palace; the first is on "
                                                  "line %1"),
                                   {line(problem.nOther)})});
    case EmpireProblem::SharedPosition: {
        const EmpireCity& city = file.empire.cities[problem.nCity];
        return Joined({AtCells(file.rows[problem.nCity].nPosLine, kPosNwSeColumn, kPosNeSwColumn),
                       FileMessage(Marked("file", "%1,%2 is also the position of line %3; two "
                                                  "cities cannot share one"),
                                   {std::to_string(city.nPosNwSe), std::to_string(city.nPosNeSw),
                                    line(problem.nOther)})});
    }
    case EmpireProblem::TooManyCities:
        // The reader stops at that city's row without keeping it.
        return TooManyCities(problem.nCity < file.rows.size() ? file.rows[problem.nCity].nLine
                                                              : file.rows.back().nLine + 1);
    // No row is to blame for a missing capital, so the message after the switch points to the seat
    // column on the header's line.
    case EmpireProblem::NoCapital:
        break;
    }
    return Joined(
        {AtCell(file.nHeaderLine, kSeatColumn), Translate("file", "no row is the capital")});
}

} // namespace

// An empty cell is a valid answer, no seat. On any other unknown text seat is left as it was and
// the caller words the refusal.
bool ParseSeat(std::string_view text, Seat& seat) {
    if (text.empty())
        seat = Seat::None;
    else if (EqualsIgnoringCase(text, kCapitalSeat))
        seat = Seat::Capital;
    else if (EqualsIgnoringCase(text, kPalaceSeat))
        seat = Seat::ForbiddenPalace;
    else
        return false;
    return true;
}

// The inverse of ParseSeat: each text returned here reads back as the same seat, with the empty
// text for none.
std::string_view SeatText(Seat seat) {
    switch (seat) {
    case Seat::Capital:
        return kCapitalSeat;
    case Seat::ForbiddenPalace:
        return kPalaceSeat;
    case Seat::None:
        break;
    }
    return {};
}

// The order here defines the added-column index used by Binding::nAdded,
// EmpireFile::addedColumnCell, Row::addedCells and the values of AddedValuesOf. The worked-out
// inputs, the three results and the two losses must together make exactly kAddedColumnCount, as
// the writes are not bounds-checked.
std::array<std::string_view, kAddedColumnCount> AddedColumnNames() {
    std::array<std::string_view, kAddedColumnCount> names;
    std::size_t i = 0;
    for (int CCorruptionRecord::*member : kWorkedOutInputs)
        names[i++] = FieldOf(member).name;
    for (int CCorruptionRecord::*member :
         {&CCorruptionRecord::m_nTotalCorruption, &CCorruptionRecord::m_nDistanceCorruption,
          &CCorruptionRecord::m_nCityCorruption})
        names[i++] = FieldOf(member).name;
    // The losses must stay the last two, shields before trade, because WritesAddedColumn knows
    // them by their distance from the end.
    names[i++] = kLostShieldsColumn;
    names[i++] = kLostTradeColumn;
    return names;
}

// Expects an index in AddedColumnNames order. With nine columns, 7 is the lost shields and 8 the
// lost trade, each written only where the empire gives that yield; the others are written for any
// empire.
bool WritesAddedColumn(const Empire& empire, std::size_t nAdded) {
    if (nAdded == kAddedColumnCount - 2)
        return empire.bHasShields;
    if (nAdded == kAddedColumnCount - 1)
        return empire.bHasTrade;
    return true;
}

std::vector<AddedValues> AddedValuesOf(const Empire& empire,
                                       const std::vector<CityStanding>& standings, bool bLosses) {
    // Without shields or trade there is nothing to lose, so the extra work is skipped even when
    // asked for.
    bLosses = bLosses && (empire.bHasShields || empire.bHasTrade);
    const std::vector<CorruptionLosses> losses =
        bLosses ? LossesOf(empire, standings) : std::vector<CorruptionLosses>{};
    // One entry per standing, its values listed in the order of AddedColumnNames; a changed order
    // there would put numbers under the wrong headers.
    std::vector<AddedValues> values;
    values.reserve(standings.size());
    for (std::size_t i = 0; i < standings.size(); ++i) {
        const CityStanding& standing = standings[i];
        // The losses vector is empty when they were not worked out, so it must not be indexed
        // then.
        const CorruptionLosses lost = bLosses ? losses[i] : CorruptionLosses{};
        // The losses of a city are at most its shields and trade, so they fit.
        values.push_back({standing.nDistNwSe, standing.nDistNeSw, standing.nCloserCities,
                          standing.nTotalCities, standing.results.nTotal,
                          standing.results.nDistance, standing.results.nCities,
                          static_cast<int>(lost.nLostShields), static_cast<int>(lost.nLostTrade)});
    }
    return values;
}

bool ReadEmpire(CsvReader& reader, const CCorruptionRecord& settings, EmpireFile& file,
                std::string& message, const EmpireReading& reading) {
    // Clears what an earlier read left. On failure file stays partly filled, so callers go by the
    // result; ReadEmpireFile reads into a local for this reason.
    file = EmpireFile{};
    file.empire.settings = settings;
    CsvStatus status = ReadHeaderRow(reader, Columns().known);
    if (status == CsvStatus::Error) {
        message = reader.ErrorMessage();
        return false;
    }
    if (status == CsvStatus::End) {
        message = Translate("file", kEmptyInput);
        return false;
    }
    std::vector<Binding> bindings;
    if (!BindHeader(reader, bindings, file, message, reading.warn))
        return false;
    file.bByteOrderMark = reader.HadByteOrderMark();
    file.separator = reader.Separator();
    // Input that ends within its header shows no line end, yet WriteEmpireCsv needs one to close
    // the header, so a plain newline stands in.
    file.lineEnd = reader.LineEnd().empty() ? "\n" : reader.LineEnd();
    // Taken before the loop, as the reader's row text and line move on with the next ReadRow.
    file.header = reader.RowText();
    file.nHeaderLine = reader.RowLine();
    // kNoCity doubles as "the file has no such column", which WriteEmpireCsv tests to decide
    // between filling and appending.
    file.addedColumnCell.fill(kNoCity);
    for (const Binding& binding : bindings) {
        if (binding.role == Binding::Added)
            file.addedColumnCell[binding.nAdded] = binding.nCell;
        // These flags must be set before the first onCity call: the callback of ReadEmpireFile
        // asks WritesAddedColumn, which reads them, to choose the cells it keeps.
        file.empire.bHasShields |= binding.number == &EmpireCity::nShields;
        file.empire.bHasTrade |= binding.number == &EmpireCity::nTrade;
    }
    const std::size_t nColumns = reader.Cells().size();
    const std::size_t nSeatCell = CellOf(bindings, kSeatColumn);
    const std::size_t nPosCell = CellOf(bindings, kPosNwSeColumn);
    SettingLines settingLines{};

    while ((status = reader.ReadRow()) == CsvStatus::Row) {
        // Nothing past the last city an empire can hold is read: a fault among the cities
        // before it comes first, as it would in an empire that ended there.
        if (file.empire.cities.size() == kMaxEmpireCities) {
            // A missing capital is passed over here because the unread rows might still hold it;
            // the city limit is reported instead.
            const auto problem = FindProblem(file.empire);
            message = problem && problem->kind != EmpireProblem::NoCapital
                          ? DescribeProblem(file, *problem)
                          : TooManyCities(reader.RowLine());
            return false;
        }
        const std::size_t nCells = reader.Cells().size();
        // Must come before ReadRow, which indexes the row's cells by header position and would run
        // past the end of a shorter row.
        if (nCells != nColumns) {
            message = RaggedRow(reader.RowLine(), nCells, nColumns);
            return false;
        }
        EmpireCity city;
        // The row's text is noted as offsets into rowText, which may move in memory as it grows.
        // The end is 0 until the text has been appended: rows of 20 and 25 bytes get 0 to 20 and
        // 20 to 45.
        EmpireFile::Row row{file.rowText.size(),       0,
                            reader.RowLine(),          reader.CellLine(nSeatCell),
                            reader.CellLine(nPosCell), {}};
        if (!ReadRow(reader, bindings, city, row, file.empire.settings, settingLines, message))
            return false;
        file.rowText.append(reader.RowText());
        row.nTextEnd = file.rowText.size();
        file.rows.push_back(row);
        file.empire.cities.push_back(city);
        // Called while the reader still stands on the accepted row, so the callback can read its
        // cells. Second capitals and shared positions are looked for later, so what a callback
        // gathers must be dropped if ReadEmpire then fails.
        if (reading.onCity)
            reading.onCity(reader);
    }
    // The loop ends both at the end of input and on a malformed row; the latter is reported before
    // the cities are checked as a whole.
    if (status == CsvStatus::Error) {
        message = reader.ErrorMessage();
        return false;
    }
    const auto problem = FindProblem(file.empire);
    // A missing capital is the last problem looked for, so none other is let through.
    if (problem && !(problem->kind == EmpireProblem::NoCapital &&
                     reading.capitalRule == CapitalRule::Optional)) {
        message = DescribeProblem(file, *problem);
        return false;
    }
    return true;
}

void WriteEmpireCsv(const EmpireFile& file, const std::vector<CityStanding>& standings,
                    OutputBuffer& output) {
    const auto names = AddedColumnNames();
    // The columns filled in place, left to right, and those appended.
    std::vector<std::pair<std::size_t, std::size_t>> inPlace; // cell, added column
    std::vector<std::size_t> appended;
    for (std::size_t k = 0; k < kAddedColumnCount; ++k) {
        // The losses of a yield the empire does not give are neither appended nor filled in, so
        // such a column in the file keeps its cells as read.
        if (!WritesAddedColumn(file.empire, k))
            continue;
        if (file.addedColumnCell[k] == kNoCity)
            appended.push_back(k);
        else
            inPlace.emplace_back(file.addedColumnCell[k], k);
    }
    // RowOver needs its replacements left to right, but the loop above goes by added-column index.
    // If added column 0 is in cell 8 and column 5 in cell 3, the pairs (8, 0), (3, 5) become (3,
    // 5), (8, 0).
    std::sort(inPlace.begin(), inPlace.end());

    CsvWriter writer(output, file.separator, file.lineEnd);
    if (file.bByteOrderMark)
        writer.Raw("\xEF\xBB\xBF");
    // The header goes out byte for byte, so its own quoting and spelling survive; the mark before
    // it and the line end after it are written separately.
    writer.Raw(file.header);
    for (std::size_t k : appended) {
        writer.Raw(std::string_view(&file.separator, 1));
        writer.Raw(names[k]);
    }
    writer.Raw(file.lineEnd);
    // Sized once and reused, as each row overwrites every element of both vectors.
    std::vector<CsvWriter::Replacement> replaced(inPlace.size());
    std::vector<int> appendedValues(appended.size());
    const std::vector<AddedValues> allValues = AddedValuesOf(file.empire, standings, true);
    for (std::size_t i = 0; i < file.rows.size(); ++i) {
        const EmpireFile::Row& row = file.rows[i];
        // Needs at least as many standings as rows, in the same order.
        const AddedValues& values = allValues[i];
        // The cell comes from the row itself, since an added value's place in the text varies from
        // row to row; the header's cell number served for sorting alone.
        for (std::size_t j = 0; j < inPlace.size(); ++j)
            replaced[j] = {row.addedCells[inPlace[j].second], values[inPlace[j].second]};
        for (std::size_t j = 0; j < appended.size(); ++j)
            appendedValues[j] = values[appended[j]];
        // Each row is closed with the file's line end, including a last row that had none when
        // read.
        writer.RowOver(file.RowText(row), replaced, appendedValues);
    }
}
