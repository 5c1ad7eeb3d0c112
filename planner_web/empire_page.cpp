#include "planner_web/empire_page.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <limits>

#include "files/city_fields.h"
#include "files/csv_header.h"
#include "files/csv_reader.h"
#include "files/empire_reader.h"
#include "files/message_text.h"
#include "model/corruption_record.h"
#include "model/record_fields.h"
#include "planner/action_text.h"
#include "planner/city_columns.h"
#include "planner/empire_settings.h"
#include "planner/map_text.h"
#include "planner/planner_text.h"
#include "planner/planner_words.h"
#include "planner/summary_text.h"

namespace {

// The page's own words; those it shares with the window's actions are the core's
// (planner/action_text.h).
const std::vector<PageText> kPageTexts = {
    {"title", PLANNER_WORDS("Varnelle empire planner")},
    {"sample", PLANNER_WORDS("Sample")},
    {"deleteCity", PLANNER_WORDS("Delete %1")},
    {"cities", PLANNER_WORDS("Cities")},
    {"map", PLANNER_WORDS("Empire and map")},
    {"panels", PLANNER_WORDS("Decisions")},
    {"settings", PLANNER_WORDS("The empire")},
    {"calculator", PLANNER_WORDS("One city: the calculator")},
    {"dropHere", PLANNER_WORDS("Drop an empire file anywhere on the page to open it.")},
    {"openHere", PLANNER_WORDS("Open an empire file from the phone with Open, or try the Sample.")},
    {"notSaved", PLANNER_WORDS("The empire was not saved to %1: %2")},
    // A browser that lends the page no file downloads: what it writes is a new file, which it
    // names as it likes (empire(1).csv beside an empire.csv), never the file opened.
    {"downloaded",
     PLANNER_WORDS("Downloaded %1 as a new file: the browser puts it in its downloads folder, "
                   "under another name where one of that name is there already. This browser "
                   "cannot save into a file in place.")},
    {"fileKind", PLANNER_WORDS("Empire files")},
    {"newEmpire", PLANNER_WORDS("A new empire")},
    {"restored", PLANNER_WORDS("The empire from your last visit")},
    {"notKept", PLANNER_WORDS("This empire is not kept for a reload: %1")},
    {"noStorage", PLANNER_WORDS("the browser gives this page no storage")},
    {"storageFull", PLANNER_WORDS("the browser's storage for this page is full")},
    {"unsaved", PLANNER_WORDS("The empire has changes that are not saved.")},
    {"discard", PLANNER_WORDS("The empire has changes that are not saved. Leave them and go on?")},
};

// Where each city's row starts in a file the empire reader takes.
std::vector<std::optional<long long>> FileLines(std::string_view text) {
    CsvReader reader(text);
    EmpireFile file;
    std::string message;
    EmpireReading reading;
    reading.capitalRule = CapitalRule::Optional;
    std::vector<std::optional<long long>> lines;
    if (!ReadEmpire(reader, Empire{}.settings, file, message, reading))
        return lines;
    for (const EmpireFile::Row& row : file.rows)
        lines.emplace_back(row.nLine);
    return lines;
}

// The kept state's first bytes, which change with its layout: a state of another layout is
// not read.
constexpr std::string_view kKeptStateMark = "varnelle-empire-state 1\n";

// The kept state's parts: numbers as eight bytes, least significant first, and bytes after
// their count.
class KeptWriter {
public:
    void Text(std::string_view text) { m_out.append(text); }
    void Number(long long nValue) {
        auto nBits = static_cast<unsigned long long>(nValue);
        for (int i = 0; i < 8; ++i, nBits >>= 8)
            m_out.push_back(static_cast<char>(nBits & 0xff));
    }
    void Bytes(std::string_view bytes) {
        Number(static_cast<long long>(bytes.size()));
        m_out.append(bytes);
    }
    std::string Take() { return std::move(m_out); }

private:
    std::string m_out;
};

// Reads what KeptWriter wrote. Whatever the bytes, it reads no further than they go, and once
// a part is missing or outside its range the reading is unsound and every part after is
// the least its range allows.
class KeptReader {
public:
    explicit KeptReader(std::string_view in) : m_in(in) {}
    bool IsSound() const { return m_bSound; }
    bool AtEnd() const { return m_in.empty(); }
    bool Text(std::string_view text) {
        m_bSound = m_bSound && m_in.starts_with(text);
        m_in.remove_prefix(m_bSound ? text.size() : 0);
        return m_bSound;
    }
    long long Number(long long nMin, long long nMax) {
        if (!m_bSound || m_in.size() < 8)
            return Fail(nMin);
        unsigned long long nBits = 0;
        for (int i = 7; i >= 0; --i)
            nBits = nBits << 8 | static_cast<unsigned char>(m_in[static_cast<std::size_t>(i)]);
        m_in.remove_prefix(8);
        const auto nValue = static_cast<long long>(nBits);
        return nValue >= nMin && nValue <= nMax ? nValue : Fail(nMin);
    }
    int Number(FieldRange range) { return static_cast<int>(Number(range.nMin, range.nMax)); }
    std::string_view Bytes() {
        const auto nSize =
            static_cast<std::size_t>(Number(0, static_cast<long long>(m_in.size()) - 8));
        const std::string_view bytes = m_in.substr(0, nSize);
        m_in.remove_prefix(bytes.size());
        return bytes;
    }

private:
    long long Fail(long long nValue) {
        m_bSound = false;
        return nValue;
    }

    std::string_view m_in;
    bool m_bSound = true;
};

} // namespace

const std::vector<PageText>& PageTexts() {
    return kPageTexts;
}

EmpirePage::EmpirePage() {
    m_editor.AddObserver(*this);
    New();
}

EmpirePage::~EmpirePage() {
    m_editor.RemoveObserver(*this);
}

std::vector<PageColumn> EmpirePage::Columns() const {
    std::vector<PageColumn> columns;
    for (const CityColumn* pColumn : m_table.Columns(m_width))
        columns.push_back({pColumn->column, pColumn->heading, pColumn->kind, pColumn->tip});
    return columns;
}

std::string EmpirePage::CellText(std::size_t nCity, std::string_view column) const {
    const CityColumn* pColumn = FindCityColumn(column);
    return pColumn == nullptr ? std::string() : m_table.EditText(nCity, *pColumn);
}

void EmpirePage::SortBy(std::string_view column) {
    if (const CityColumn* pColumn = FindCityColumn(column))
        m_sort = planner::SortAfterClick(m_sort, *pColumn);
}

void EmpirePage::SortWorstFirst() {
    m_sort = planner::SortWorstFirst(Sort());
}

planner::CitySort EmpirePage::Sort() const {
    // A sort by a column the empire does not show is none.
    if (m_sort.pColumn == nullptr || !planner::IsShown(*m_sort.pColumn, m_editor.GetEmpire()))
        return {};
    return m_sort;
}

std::string EmpirePage::SummaryText() const {
    return planner::SummaryText(m_editor, [this](std::size_t nCity) { return CityName(nCity); });
}

std::optional<std::string> EmpirePage::RefuseSize(std::string_view fileName, double nBytes) const {
    if (nBytes <= static_cast<double>(kMaxEmpireFileSize))
        return std::nullopt;
    return planner::ActionText(ActionWord::NotOpened,
                               {VisibleText(fileName), planner::TooLargeText()});
}

std::vector<long long> EmpirePage::CityLines() const {
    std::vector<long long> lines;
    const bool bAllFromFile =
        std::find(m_lines.begin(), m_lines.end(), std::nullopt) == m_lines.end();
    // Where saving would put each row: the writer's header and rows, each row one line and
    // one more for each line end in its cells (its other cells are numbers and words).
    long long nSaved = 2;
    for (const std::string& column : m_editor.ExtraColumns())
        nSaved += bAllFromFile ? 0 : CountLineEnds(column);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        lines.push_back(m_lines[i].value_or(nSaved));
        if (!bAllFromFile)
            nSaved += 1 + CountLineEnds(m_editor.Notes(i).name) + CellLineEnds(i);
    }
    return lines;
}

long long EmpirePage::CellLineEnds(std::size_t nCity) const {
    if (m_cellLineEnds.size() != m_lines.size())
        m_cellLineEnds.assign(m_lines.size(), -1);
    long long& nLineEnds = m_cellLineEnds[nCity];
    if (nLineEnds < 0) {
        nLineEnds = 0;
        for (const std::string& cell : m_editor.Notes(nCity).extra)
            nLineEnds += CountLineEnds(cell);
    }
    return nLineEnds;
}

std::string EmpirePage::CityName(std::size_t nCity) const {
    return planner::CityName(m_editor, nCity);
}

std::string EmpirePage::ProblemText() const {
    return planner::ProblemText(m_editor);
}

std::optional<std::string> EmpirePage::Open(std::string_view bytes, std::string fileName) {
    EmpireDocument document;
    EmpireFileReport report;
    if (!ReadEmpireFile(bytes, document, report, CapitalRule::Optional))
        return planner::ActionText(
            ActionWord::NotOpened,
            {VisibleText(fileName), WithHeaderWarnings(report.error, report)});
    std::string opened =
        WithHeaderWarnings(planner::OpenedText(VisibleText(fileName), document.dialect), report);
    SetDocument(std::move(document), std::move(fileName), FileLines(bytes));
    m_opened = std::move(opened);
    return std::nullopt;
}

void EmpirePage::New() {
    EmpireDocument document = EmpireEditor::NewDocument(planner::NewCapitalName());
    // A new empire's kept file is empty: its capital's cells are its own.
    SetDocument(std::move(document), {}, {std::nullopt}, {std::nullopt});
}

void EmpirePage::OpenSample() {
    EmpireDocument document;
    EmpireFileReport report;
    ReadEmpireFile(SampleEmpireFile(), document, report, CapitalRule::Optional);
    // The sample opens as a new empire: saved, it is the player's own file.
    SetDocument(std::move(document), {}, FileLines(SampleEmpireFile()));
}

void EmpirePage::SetDocument(EmpireDocument document, std::string fileName,
                             std::vector<std::optional<long long>> lines) {
    std::vector<std::optional<std::size_t>> rows;
    for (std::size_t i = 0; i < document.empire.cities.size(); ++i)
        rows.emplace_back(i);
    SetDocument(std::move(document), std::move(fileName), std::move(lines), std::move(rows));
}

void EmpirePage::SetDocument(EmpireDocument document, std::string fileName,
                             std::vector<std::optional<long long>> lines,
                             std::vector<std::optional<std::size_t>> rows) {
    lines.resize(document.empire.cities.size());
    rows.resize(document.empire.cities.size());
    m_editor.SetDocument(std::move(document), fileName);
    m_lines = std::move(lines);
    m_rows = std::move(rows);
    m_cellLineEnds.clear();
    m_removed.clear();
    m_fileName = std::move(fileName);
    m_bRestoredUnsaved = false;
}

std::string EmpirePage::Save(std::string fileName) {
    if (!fileName.empty())
        m_fileName = std::move(fileName);
    std::string file = FileToSave();
    m_editor.MarkSaved(SaveName());
    // The cities are where the saved file has them from now on, and it is the kept file.
    m_lines = FileLines(file);
    m_lines.resize(m_editor.CityCount());
    m_rows.clear();
    for (std::size_t i = 0; i < m_editor.CityCount(); ++i)
        m_rows.emplace_back(i);
    m_removed.clear();
    m_bRestoredUnsaved = false;
    return file;
}

std::string EmpirePage::SaveName() const {
    return m_fileName.empty() ? std::string("empire.csv") : m_fileName;
}

std::optional<std::string> EmpirePage::Edit(std::size_t nCity, std::string_view column,
                                            std::string_view text) {
    const CityColumn* pColumn = FindCityColumn(column);
    if (nCity >= m_editor.CityCount() || pColumn == nullptr)
        return std::nullopt;
    return m_table.Edit(nCity, *pColumn, text);
}

std::optional<std::string> EmpirePage::AddCity() {
    return m_table.AddCity().refusal;
}

void EmpirePage::DeleteCity(std::size_t nCity) {
    m_table.DeleteCities({nCity});
}

std::optional<std::string> EmpirePage::EditSetting(std::string_view column, std::string_view text) {
    const planner::SettingRow* pRow = planner::FindSettingRow(column);
    if (pRow == nullptr)
        return std::nullopt;
    return planner::EditSetting(m_editor, *pRow, text);
}

bool EmpirePage::Restore(std::string_view file, std::string fileName,
                         const std::vector<long long>& lines, bool bUnsaved) {
    EmpireDocument document;
    EmpireFileReport report;
    if (!ReadEmpireFile(file, document, report, CapitalRule::Optional))
        return false;
    std::vector<std::optional<long long>> kept;
    for (long long line : lines)
        kept.push_back(line > 0 ? std::optional<long long>(line) : std::nullopt);
    SetDocument(std::move(document), std::move(fileName), std::move(kept));
    m_bRestoredUnsaved = bUnsaved;
    return true;
}

std::string EmpirePage::KeptState() const {
    KeptWriter out;
    out.Text(kKeptStateMark);
    out.Number(IsUnsaved() ? 1 : 0);
    out.Bytes(m_fileName);
    const Empire& empire = m_editor.GetEmpire();
    for (auto member : kEmpireWideInputs)
        out.Number(empire.settings.*member);
    out.Number(empire.bHasShields ? 1 : 0);
    out.Number(empire.bHasTrade ? 1 : 0);
    out.Number(static_cast<long long>(empire.cities.size()));
    for (std::size_t nCity = 0; nCity < empire.cities.size(); ++nCity) {
        const EmpireCity& city = empire.cities[nCity];
        for (int nValue : {city.nPosNwSe, city.nPosNeSw, static_cast<int>(city.seat),
                           city.nBuildings, city.bWltk, city.bConnected,
                           city.forbiddenPalace.value_or(-1), city.nShields, city.nTrade})
            out.Number(nValue);
        out.Number(m_lines[nCity].value_or(0));
        out.Bytes(m_editor.Notes(nCity).name);
        if (m_rows[nCity]) {
            out.Number(static_cast<long long>(*m_rows[nCity]) + 1);
        } else {
            // Cells of the city's own: those of a city added, all empty, or short.
            out.Number(0);
            const std::vector<std::string>& cells = m_editor.Notes(nCity).extra;
            out.Number(static_cast<long long>(cells.size()));
            for (const std::string& cell : cells)
                out.Bytes(cell);
        }
    }
    return out.Take();
}

bool EmpirePage::RestoreKept(std::string_view keptFile, std::string_view state) {
    KeptReader in(state);
    if (!in.Text(kKeptStateMark))
        return false;
    const bool bUnsaved = in.Number(0, 1) == 1;
    std::string fileName(in.Bytes());
    EmpireDocument kept;
    EmpireFileReport report;
    if (!keptFile.empty() && !ReadEmpireFile(keptFile, kept, report, CapitalRule::Optional))
        return false;
    // The document is the kept file's (its columns, and whatever else it has of the file)
    // with the cities and settings of the state.
    std::vector<CityNotes> keptNotes = std::move(kept.notes);
    EmpireDocument document = std::move(kept);
    document.notes.clear();
    Empire& empire = document.empire;
    empire.cities.clear();
    for (auto member : kEmpireWideInputs)
        empire.settings.*member = in.Number(FieldOf(member).range);
    empire.bHasShields = in.Number(0, 1) == 1;
    empire.bHasTrade = in.Number(0, 1) == 1;
    const long long nCities = in.Number(0, static_cast<long long>(kMaxEmpireCities));
    std::vector<std::optional<long long>> lines;
    std::vector<std::optional<std::size_t>> rows;
    std::vector<bool> taken(keptNotes.size());
    for (long long n = 0; n < nCities && in.IsSound(); ++n) {
        EmpireCity city;
        city.nPosNwSe = in.Number(kPositionRange);
        city.nPosNeSw = in.Number(kPositionRange);
        city.seat = static_cast<Seat>(in.Number(0, 2));
        city.nBuildings = in.Number(FieldOf(&CCorruptionRecord::m_nNumBldgs).range);
        city.bWltk = in.Number(kFlagRange);
        city.bConnected = in.Number(kFlagRange);
        if (const int nPalace = in.Number(-1, 1); nPalace >= 0)
            city.forbiddenPalace = nPalace;
        city.nShields = in.Number(kShieldsRange);
        city.nTrade = in.Number(kTradeRange);
        const long long nLine = in.Number(0, std::numeric_limits<long long>::max());
        lines.push_back(nLine > 0 ? std::optional<long long>(nLine) : std::nullopt);
        CityNotes notes;
        notes.name = std::string(in.Bytes());
        if (const long long nRow = in.Number(0, static_cast<long long>(keptNotes.size()));
            nRow > 0) {
            // Each row is one city's (a city deleted takes its row along), and so is moved.
            const auto nAt = static_cast<std::size_t>(nRow - 1);
            if (taken[nAt])
                return false;
            taken[nAt] = true;
            notes.extra = std::move(keptNotes[nAt].extra);
            rows.emplace_back(nAt);
        } else {
            const auto nColumns = static_cast<long long>(document.extraColumns.size());
            const long long nCells = in.Number(nColumns, nColumns);
            for (long long i = 0; i < nCells && in.IsSound(); ++i)
                notes.extra.emplace_back(in.Bytes());
            rows.emplace_back();
        }
        empire.cities.push_back(city);
        document.notes.push_back(std::move(notes));
    }
    if (!in.IsSound() || !in.AtEnd())
        return false;
    // The rules an empire being edited keeps: it may lack a capital, nothing else.
    if (const std::optional<EmpireProblem> problem = FindProblem(empire);
        problem && problem->kind != EmpireProblem::NoCapital)
        return false;
    SetDocument(std::move(document), std::move(fileName), std::move(lines), std::move(rows));
    m_bRestoredUnsaved = bUnsaved;
    return true;
}

// A city taken out keeps its line and row, so that the Undo that puts it back puts them back.
void EmpirePage::WillChange(const EditorChange& change) {
    if (change.kind != EditorChange::Removed || change.nCity >= m_lines.size())
        return;
    const auto at = static_cast<std::ptrdiff_t>(change.nCity);
    if (m_lines[change.nCity] || m_rows[change.nCity])
        m_removed.push_back(
            {m_editor.Entry(change.nCity), m_lines[change.nCity], m_rows[change.nCity]});
    m_lines.erase(m_lines.begin() + at);
    m_rows.erase(m_rows.begin() + at);
    if (change.nCity < m_cellLineEnds.size())
        m_cellLineEnds.erase(m_cellLineEnds.begin() + at);
}

void EmpirePage::Changed(const EditorChange& change) {
    m_table.Forget();
    if (change.kind != EditorChange::History)
        ++m_nChanges;
    if (change.kind != EditorChange::Inserted || change.nCity > m_lines.size())
        return;
    const CityEntry entry = m_editor.Entry(change.nCity);
    Removed put{entry, std::nullopt, std::nullopt};
    const auto removed =
        std::find_if(m_removed.begin(), m_removed.end(),
                     [&entry](const Removed& kept) { return kept.entry == entry; });
    if (removed != m_removed.end()) {
        put = *removed;
        m_removed.erase(removed);
    }
    const auto at = static_cast<std::ptrdiff_t>(change.nCity);
    m_lines.insert(m_lines.begin() + at, put.line);
    m_rows.insert(m_rows.begin() + at, put.row);
    if (change.nCity <= m_cellLineEnds.size())
        m_cellLineEnds.insert(m_cellLineEnds.begin() + at, -1);
}
