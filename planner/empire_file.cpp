/*
 * Turns CSV text into an empire document and writes a document back out as CSV. Reading goes in
 * layers: the scanner cuts the text into rows of cells that know their line, the header row gives
 * each column a role, and each later row becomes one city and its notes by those roles. Rules that
 * span several cities are checked after the last row, because they need the whole list. The first
 * fault stops the reading and fills the error, and the caller's document is replaced only once
 * everything has passed. Writing emits one header and then city rows in the same column order.
 */
#include "planner/empire_file.h"

#include <array>
#include <cstddef>
#include <optional>

#include "city_fields.h"
#include "model/record_fields.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The empire-wide settings and the per-city inputs, in the order they are written (the
// Forbidden Palace flag, last of a city's own, only where some city has one). Every other
// field of the record is worked out from the positions, so a file's column of it is dropped.
constexpr const auto& kSettingMembers = kEmpireWideInputs;
// These three are plain values that each city row writes. The fourth own input is kept apart below
// because a city may lack it, which decides whether its column is written at all.
constexpr std::array<int CCorruptionRecord::*, 3> kCityMembers = {
    kCityOwnInputs[0], kCityOwnInputs[1], kCityOwnInputs[2]};
constexpr auto kPalaceMember = kCityOwnInputs[3];
// The members are picked by index, so a reordering of kCityOwnInputs that moved the flag stops the
// build here instead of putting values under the wrong headings.
static_assert(kPalaceMember == &CCorruptionRecord::m_bForbiddenPalace);

// Positions are stored in EmpireCity and not through a record member, hence the null. Describing
// them as fields still lets them share the parsing, range check and refusal wording of the other
// numeric cells.
constexpr CityField kPosNwSeField{kPosNwSeColumn, "", nullptr, FieldKind::Number, kPositionRange};
constexpr CityField kPosNeSwField{kPosNeSwColumn, "", nullptr, FieldKind::Number, kPositionRange};

struct Cell {
    std::string value; // quotes removed, doubled quotes undone
    long long nLine;   // where the cell starts
};

struct Row {
    std::vector<Cell> cells;
    long long nLine = 0;
};

// Row means the row was filled, End that no row is left, and Error that the error was filled and
// scanning must stop.
enum class Scan { Row, End, Error };

// RFC 4180 over a whole text held in memory: quoted cells may hold commas, doubled quotes
// and line ends; rows end in LF or CRLF; lines holding nothing are skipped.
class CsvText {
public:
    // The mark is skipped at the very start of the text only. Left in, it would become part of the
    // first header cell, and that column's name would no longer be recognised.
    explicit CsvText(std::string_view text) : m_text(text) {
        if (m_text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
            m_nAt = kByteOrderMark.size();
    }

    // Fills row with the next row that holds anything, reusing its storage. A row can span several
    // lines of text when a quoted cell holds line ends, so lines are counted as they are passed
    // and not one per row.
    Scan Next(Row& row, EmpireFileError& error) {
        while (LineEndLength() > 0) {
            m_nAt += LineEndLength();
            ++m_nLine;
        }
        if (m_nAt >= m_text.size())
            return Scan::End;
        row.cells.clear();
        row.nLine = m_nLine;
        for (;;) {
            // The line is taken before the cell is read, since a quoted cell may move m_nLine on.
            // An error in a cell thus points to where that cell begins, which may be below the
            // start of its row.
            Cell cell{{}, m_nLine};
            if (!ReadCell(cell.value, error))
                return Scan::Error;
            row.cells.push_back(std::move(cell));
            // A comma promises another cell, even at the end of the text: "a," gives two cells,
            // the second empty.
            if (m_nAt < m_text.size() && m_text[m_nAt] == ',') {
                ++m_nAt;
                continue;
            }
            // ReadCell succeeds only in front of a comma, a line end or the end of the text, so
            // with the comma ruled out a length of 0 here means the text is finished. The last row
            // therefore needs no line end.
            const std::size_t nEnd = LineEndLength();
            m_nAt += nEnd;
            m_nLine += nEnd > 0 ? 1 : 0;
            return Scan::Row;
        }
    }

private:
    // 1 for LF, 2 for CRLF, 0 for anything else, the end included.
    std::size_t LineEndLength() const {
        if (m_nAt < m_text.size() && m_text[m_nAt] == '\n')
            return 1;
        // A CR without an LF after it ends nothing and stays in the cell as data. m_nAt may equal
        // the text's length but must not pass it, because substr throws beyond the end.
        if (m_text.substr(m_nAt, 2) == "\r\n")
            return 2;
        return 0;
    }

    bool AtCellEnd() const {
        return m_nAt >= m_text.size() || m_text[m_nAt] == ',' || LineEndLength() > 0;
    }

    // Reads one cell and leaves m_nAt on whatever follows it, without consuming the comma or line
    // end; Next decides from that character whether the row goes on.
    bool ReadCell(std::string& value, EmpireFileError& error) {
        // A quote has meaning only as the first character of a cell. In a cell that begins
        // otherwise it is ordinary text, so a"b is read as it stands.
        if (m_nAt >= m_text.size() || m_text[m_nAt] != '"') {
            const std::size_t nBegin = m_nAt;
            while (!AtCellEnd())
                ++m_nAt;
            value.assign(m_text.substr(nBegin, m_nAt - nBegin));
            return true;
        }
        // Kept apart from m_nLine, which moves on inside the cell: an unclosed quote swallows the
        // rest of the text, and the useful place to report is where it opened.
        const long long nOpened = m_nLine;
        for (++m_nAt;; ++m_nAt) {
            if (m_nAt >= m_text.size()) {
                error = {nOpened,
                         {},
                         "line " + std::to_string(nOpened) +
                             ": a quote opened here is never closed"};
                return false;
            }
            const char ch = m_text[m_nAt];
            if (ch == '"') {
                // Two quotes in a row stand for one and do not close the cell. For "a""b" the loop
                // takes a, sees the pair, adds one quote and skips its second half, takes b, then
                // stops at the last quote with a"b.
                if (m_nAt + 1 < m_text.size() && m_text[m_nAt + 1] == '"') {
                    value.push_back('"');
                    ++m_nAt;
                    continue;
                }
                ++m_nAt;
                break;
            }
            // Counting LF alone makes a CRLF inside quotes one line, while both of its characters
            // are kept in the value.
            m_nLine += ch == '\n' ? 1 : 0;
            value.push_back(ch);
        }
        if (!AtCellEnd()) {
            error = {m_nLine,
                     {},
                     "line " + std::to_string(m_nLine) +
                         ": a quoted cell must end at a comma or the end of the line"};
            return false;
        }
        return true;
    }

    std::string_view m_text;
    std::size_t m_nAt = 0;
    long long m_nLine = 1;
};

// What the reader does with a column of the header.
struct Column {
    // Name, positions and seat go to their own places in the city or its notes, CityInput and
    // Setting are parsed through pField, Extra text is kept as it is, and Dropped cells are
    // ignored without being parsed.
    enum Role { Dropped, Name, PosNwSe, PosNeSw, SeatColumn, CityInput, Setting, Extra };
    Role role = Extra;
    const CityField* pField = nullptr; // for CityInput and Setting
};

template <std::size_t N>
bool IsOneOf(int CCorruptionRecord::*member, const std::array<int CCorruptionRecord::*, N>& list) {
    for (auto each : list) {
        if (each == member)
            return true;
    }
    return false;
}

// Picks the role from the header text, ignoring case. The planner's own columns are tried first,
// then the record's fields; a record field that is neither a setting nor a city input is Dropped,
// and a name matching nothing is Extra, so an unknown or misspelt column is kept and not refused.
Column Classify(std::string_view name) {
    if (EqualsIgnoringCase(name, kNameColumn))
        return {Column::Name};
    if (EqualsIgnoringCase(name, kPosNwSeColumn))
        return {Column::PosNwSe};
    if (EqualsIgnoringCase(name, kPosNeSwColumn))
        return {Column::PosNeSw};
    if (EqualsIgnoringCase(name, kSeatColumn))
        return {Column::SeatColumn};
    for (const RecordField& field : kRecordFields) {
        if (!EqualsIgnoringCase(name, field.name))
            continue;
        if (IsOneOf(field.member, kSettingMembers))
            return {Column::Setting, FindFieldByColumn(field.name)};
        if (IsOneOf(field.member, kCityMembers) || field.member == kPalaceMember)
            return {Column::CityInput, FindFieldByColumn(field.name)};
        return {Column::Dropped};
    }
    return {Column::Extra};
}

std::string At(long long nLine, std::string_view column) {
    return Joined({"line ", std::to_string(nLine), ", column ", column, ": "});
}

std::string LineOf(long long nLine) {
    return "line " + std::to_string(nLine);
}

// The per-cell refusal, in the words the one-city CSV uses.
EmpireFileError Refused(const Cell& cell, std::string_view column, std::string_view why) {
    return {cell.nLine, std::string(column), At(cell.nLine, column) + std::string(why)};
}

// Line numbers start at 1, so a line of 0 marks a setting that no row has given yet.
struct SettingSeen {
    int nValue = 0;
    long long nLine = 0;
};

// Builds the document row by row: ReadHeader once, then ReadCity for each further row, then
// CheckEmpire. It holds references to the document and the error, so both must outlive it, and
// after a failed call the document may be partly filled.
class EmpireReader {
public:
    EmpireReader(EmpireDocument& document, EmpireFileError& error)
        : m_document(document), m_error(error) {}

    bool ReadHeader(const Row& header) {
        m_columns.reserve(header.cells.size());
        for (const Cell& cell : header.cells) {
            const Column column = Classify(cell.value);
            // A repeated column that is read would leave two cells competing for one value, so it
            // is refused. Extra and dropped columns may repeat: each extra keeps its own cell, and
            // dropped ones are not read.
            if (column.role != Column::Extra && column.role != Column::Dropped) {
                for (std::size_t i = 0; i < m_columns.size(); ++i) {
                    if (EqualsIgnoringCase(header.cells[i].value, cell.value))
                        return Fail({1, cell.value,
                                     At(header.nLine, cell.value) + "the column is named twice"});
                }
            }
            // Extra names are gathered in header order, and ReadCell appends a row's extra cells
            // in that same order, so notes.extra[i] belongs to extraColumns[i].
            if (column.role == Column::Extra)
                m_document.extraColumns.push_back(cell.value);
            m_columns.push_back(column);
            m_names.push_back(cell.value);
        }
        // These are the columns a file cannot do without. When any other is absent, the values
        // that EmpireCity, CityNotes or the settings start with stay in place.
        for (Column::Role needed : {Column::PosNwSe, Column::PosNeSw, Column::SeatColumn}) {
            if (!HasColumn(needed))
                return Fail({header.nLine,
                             {},
                             LineOf(header.nLine) + ": the header needs the columns " +
                                 std::string(kPosNwSeColumn) + ", " + std::string(kPosNeSwColumn) +
                                 " and " + std::string(kSeatColumn)});
        }
        return true;
    }

    bool ReadCity(const Row& row) {
        // The loop below pairs cells with columns by index, so short and long rows are both
        // refused, and a missing cell cannot shift the later values under wrong headings.
        if (row.cells.size() != m_columns.size())
            return Fail({row.nLine,
                         {},
                         LineOf(row.nLine) + ": " + std::to_string(row.cells.size()) +
                             " cells where the header has " + std::to_string(m_columns.size())});
        EmpireCity city;
        CityNotes notes;
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            if (!ReadCell(m_columns[i], m_names[i], row.cells[i], city, notes))
                return false;
        }
        // Cities, notes and line numbers grow together, and only after the whole row was accepted,
        // so one index finds all three.
        m_document.empire.cities.push_back(city);
        m_document.notes.push_back(std::move(notes));
        m_lines.push_back(row.nLine);
        return true;
    }

    bool CheckEmpire(CapitalRule capitalRule) {
        const std::optional<EmpireProblem> problem = FindProblem(m_document.empire);
        if (!problem)
            return true;
        // Problems name cities by index; this turns an index into the line where that city's row
        // starts.
        const auto line = [this](std::size_t nCity) { return m_lines[nCity]; };
        switch (problem->kind) {
        case EmpireProblem::NoCapital:
            if (capitalRule == CapitalRule::Optional)
                return true;
            return Fail({0, std::string(kSeatColumn),
                         "no city is the capital: write capital in the seat column of one"});
        case EmpireProblem::SecondCapital:
        case EmpireProblem::SecondPalace: {
            const bool bCapital = problem->kind == EmpireProblem::SecondCapital;
            return Fail({line(problem->nCity), std::string(kSeatColumn),
                         At(line(problem->nCity), kSeatColumn) +
                             (bCapital ? "a second capital; the first is on "
                                       : "a second Forbidden Palace; the first is on ") +
                             LineOf(line(problem->nOther))});
        }
        case EmpireProblem::SharedPosition:
            return Fail({line(problem->nCity),
                         {},
                         LineOf(line(problem->nCity)) + ": this city stands where the city on " +
                             LineOf(line(problem->nOther)) + " stands"});
        case EmpireProblem::PositionOutOfRange:
            break; // the cells were refused as they were read
        }
        return Fail({line(problem->nCity), {}, LineOf(line(problem->nCity)) + ": bad position"});
    }

private:
    // Returns false so that a caller can store the error and leave in a single return statement.
    bool Fail(EmpireFileError error) {
        m_error = std::move(error);
        return false;
    }

    bool HasColumn(Column::Role role) const {
        for (const Column& column : m_columns) {
            if (column.role == role)
                return true;
        }
        return false;
    }

    bool ReadCell(const Column& column, const std::string& name, const Cell& cell, EmpireCity& city,
                  CityNotes& notes) {
        int nValue = 0;
        switch (column.role) {
        case Column::Dropped:
            return true;
        case Column::Extra:
            notes.extra.push_back(cell.value);
            return true;
        case Column::Name:
            notes.name = cell.value;
            return true;
        case Column::PosNwSe:
        case Column::PosNeSw: {
            const CityField& field = column.role == Column::PosNwSe ? kPosNwSeField : kPosNeSwField;
            if (!ParseFieldValue(field, cell.value, nValue))
                return Fail(Refused(cell, name, DescribeRefusedValue(field, cell.value)));
            (column.role == Column::PosNwSe ? city.nPosNwSe : city.nPosNeSw) = nValue;
            return true;
        }
        case Column::SeatColumn:
            // An empty cell is a valid seat, meaning none; anything else must match one of the two
            // words, ignoring case. The refusal quotes at most 40 characters, so that a huge cell
            // does not flood the message.
            if (cell.value.empty())
                city.seat = Seat::None;
            else if (EqualsIgnoringCase(cell.value, kCapitalSeat))
                city.seat = Seat::Capital;
            else if (EqualsIgnoringCase(cell.value, kPalaceSeat))
                city.seat = Seat::ForbiddenPalace;
            else
                return Fail(Refused(cell, name,
                                    Joined({"\"", cell.value.substr(0, 40),
                                            "\" is not a seat: use capital, fp or nothing"})));
            return true;
        case Column::CityInput:
        case Column::Setting:
            break;
        }
        // Only CityInput and Setting get here, the two roles that Classify gives a field, so
        // pField can be used.
        const CityField& field = *column.pField;
        if (!ParseFieldValue(field, cell.value, nValue))
            return Fail(Refused(cell, name, DescribeRefusedValue(field, cell.value)));
        if (column.role == Column::Setting)
            return ReadSetting(field, name, cell, nValue);
        // This one is optional: a file without the column leaves it unset, which differs from a 0
        // in the column, and WriteEmpireFile writes the column only if some city has it set. The
        // final else takes the one member left, so another city input would need a branch of its
        // own.
        if (field.member == kPalaceMember)
            city.forbiddenPalace = nValue;
        else if (field.member == &CCorruptionRecord::m_nNumBldgs)
            city.nBuildings = nValue;
        else if (field.member == &CCorruptionRecord::m_bWltk)
            city.bWltk = nValue;
        else
            city.bConnected = nValue;
        return true;
    }

    bool ReadSetting(const CityField& field, const std::string& name, const Cell& cell,
                     int nValue) {
        SettingSeen& seen = m_settingsSeen[SettingIndex(field.member)];
        if (seen.nLine == 0) {
            seen = {nValue, cell.nLine};
            m_document.empire.settings.*field.member = nValue;
            return true;
        }
        if (seen.nValue == nValue)
            return true;
        return Fail(Refused(cell, name,
                            Joined({"\"", cell.value.substr(0, 40), "\" differs from ",
                                    std::to_string(seen.nValue), " on ", LineOf(seen.nLine),
                                    "; an empire-wide setting holds one value in every row"})));
    }

    // Finds the setting's slot in m_settingsSeen, which runs parallel to kSettingMembers. Classify
    // gives the Setting role only to members of that list.
    static std::size_t SettingIndex(int CCorruptionRecord::*member) {
        for (std::size_t i = 0; i < kSettingMembers.size(); ++i) {
            if (kSettingMembers[i] == member)
                return i;
        }
        return 0;
    }

    EmpireDocument& m_document;
    EmpireFileError& m_error;
    std::vector<Column> m_columns;
    std::vector<std::string> m_names;
    std::vector<long long> m_lines; // by city
    std::array<SettingSeen, kSettingMembers.size()> m_settingsSeen{};
};

// A cell as RFC 4180 wants it: quoted only where it must be.
void AppendCell(std::string& out, std::string_view value) {
    // A comma, quote, CR or LF would be misread in a bare cell, so any of them forces quotes, with
    // inner quotes doubled: 5" gun becomes "5"" gun". Other text, spaces included, is written
    // unchanged.
    if (value.find_first_of(",\"\r\n") == std::string_view::npos) {
        out.append(value);
        return;
    }
    out.push_back('"');
    for (char ch : value) {
        if (ch == '"')
            out.push_back('"');
        out.push_back(ch);
    }
    out.push_back('"');
}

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

std::string SettingText(const CCorruptionRecord& settings, int CCorruptionRecord::*member) {
    const int nValue = settings.*member;
    // A level is written by name. One outside the range has no name, and indexing the table with
    // it would run past its bounds, so it falls through to the plain number.
    if (FieldOf(member).kind == FieldKind::Level && kLevelRange.Contains(nValue))
        return std::string(kCorruptionLevelNames[static_cast<std::size_t>(nValue)]);
    return std::to_string(nValue);
}

} // namespace

bool ReadEmpireFile(std::string_view text, EmpireDocument& document, EmpireFileError& error,
                    CapitalRule capitalRule) {
    // Everything is read into a local document, so each early return below leaves the caller's
    // document untouched.
    EmpireDocument read;
    EmpireReader reader(read, error);
    CsvText csv(text);
    Row row;
    switch (csv.Next(row, error)) {
    case Scan::Error:
        return false;
    // No row at all: the text is empty or holds nothing but a byte-order mark and line ends.
    case Scan::End:
        error = {0,
                 {},
                 "the file is empty: an empire needs a header line naming " +
                     std::string(kPosNwSeColumn) + ", " + std::string(kPosNeSwColumn) + " and " +
                     std::string(kSeatColumn)};
        return false;
    case Scan::Row:
        break;
    }
    if (!reader.ReadHeader(row))
        return false;
    for (;;) {
        const Scan scan = csv.Next(row, error);
        if (scan == Scan::Error)
            return false;
        if (scan == Scan::End)
            break;
        if (!reader.ReadCity(row))
            return false;
    }
    if (!reader.CheckEmpire(capitalRule))
        return false;
    // The only write to the caller's document, made after the last check that can fail.
    document = std::move(read);
    return true;
}

// The header and the city rows are written by separate code, so their columns must stay in step:
// name, positions, seat, city inputs, the palace flag if present, settings, extras. A column added
// to one needs its counterpart at the same place in the other.
std::string WriteEmpireFile(const EmpireDocument& document) {
    const Empire& empire = document.empire;
    // One city with its own flag is enough to bring in the column, and then each row must have a
    // cell for it.
    bool bPalaceColumn = false;
    for (const EmpireCity& city : empire.cities)
        bPalaceColumn = bPalaceColumn || city.forbiddenPalace.has_value();
    const bool bEmpirePalace = FindSeats(empire).nPalace != kNoCity;

    std::string out;
    // A comma follows every cell, the last included, and endLine turns that last comma into the CR
    // of the line end. It must therefore be called right after endCell, or it would overwrite a
    // character of data.
    const auto endCell = [&out] { out.push_back(','); };
    const auto endLine = [&out] {
        out.back() = '\r'; // the comma after the last cell
        out.push_back('\n');
    };
    for (std::string_view name : {kNameColumn, kPosNwSeColumn, kPosNeSwColumn, kSeatColumn}) {
        out.append(name);
        endCell();
    }
    for (auto member : kCityMembers) {
        out.append(FieldOf(member).name);
        endCell();
    }
    if (bPalaceColumn) {
        out.append(FieldOf(kPalaceMember).name);
        endCell();
    }
    for (auto member : kSettingMembers) {
        out.append(FieldOf(member).name);
        endCell();
    }
    for (const std::string& column : document.extraColumns) {
        AppendCell(out, column);
        endCell();
    }
    endLine();

    // The settings are the same on each row, so their text is made once and repeated.
    std::array<std::string, kSettingMembers.size()> settings;
    for (std::size_t i = 0; i < kSettingMembers.size(); ++i)
        settings[i] = SettingText(empire.settings, kSettingMembers[i]);
    for (std::size_t nCity = 0; nCity < empire.cities.size(); ++nCity) {
        const EmpireCity& city = empire.cities[nCity];
        // Notes may be fewer than cities; a city without them gets an empty name and empty extra
        // cells.
        const CityNotes* pNotes = nCity < document.notes.size() ? &document.notes[nCity] : nullptr;
        AppendCell(out, pNotes != nullptr ? pNotes->name : std::string());
        endCell();
        for (int nValue : {city.nPosNwSe, city.nPosNeSw}) {
            out.append(std::to_string(nValue));
            endCell();
        }
        out.append(SeatText(city.seat));
        endCell();
        // These values stand under headings taken from kCityMembers, so they must be listed in
        // that array's order.
        for (int nValue : {city.nBuildings, city.bWltk, city.bConnected}) {
            out.append(std::to_string(nValue));
            endCell();
        }
        if (bPalaceColumn) {
            // A city without its own flag gets the empire's answer: 1 if some city holds the
            // Forbidden Palace seat, otherwise 0.
            out.append(std::to_string(city.forbiddenPalace.value_or(bEmpirePalace ? 1 : 0)));
            endCell();
        }
        for (const std::string& setting : settings) {
            out.append(setting);
            endCell();
        }
        for (std::size_t i = 0; i < document.extraColumns.size(); ++i) {
            // Missing extras become empty cells, because a row with fewer cells than the header
            // would be refused by ReadCity.
            const bool bHas = pNotes != nullptr && i < pNotes->extra.size();
            AppendCell(out, bHas ? pNotes->extra[i] : std::string());
            endCell();
        }
        endLine();
    }
    return out;
}
