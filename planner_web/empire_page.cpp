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
#include "planner/kept_bytes.h"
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
    {"cities", PLANNER_WORDS("Cities")},
    {"map", PLANNER_WORDS("Empire and map")},
    {"panels", PLANNER_WORDS("Decisions")},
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
    // Reads the text for its line numbers alone; the cities read here are thrown away. The capital
    // is optional, as in the calls of ReadEmpireFile on this page, so that a missing capital does
    // not cost the cities their lines. A text that cannot be read gives an empty list, which
    // callers must fill up or check against.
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
// not read. The first layout held no history of edits, the second holds it after the cities.
constexpr std::string_view kKeptStateMark = "varnelle-empire-state 2\n";
constexpr std::string_view kFirstKeptStateMark = "varnelle-empire-state 1\n";
// The cities taken out that a state holds, for the Undo that puts them back: each has a row
// of the kept file or a line, and the kept file has at most so many.
constexpr long long kMaxKeptRemoved = static_cast<long long>(kMaxEmpireCities);

} // namespace

const std::vector<PageText>& PageTexts() {
    return kPageTexts;
}

EmpirePage::EmpirePage() {
    // The editor holds on to this very object, so it must be taken off again in the destructor.
    m_editor.AddObserver(*this);
    New();
}

EmpirePage::~EmpirePage() {
    // Members are destroyed after this body has run, so the editor is still there to be asked.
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
    // The limit itself is still accepted. Comparing as doubles avoids narrowing a huge count to an
    // integer, and a count that is not a number fails the comparison and is refused.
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
    // Lines count from 1, so zero and below stand for none.
    for (long long line : lines)
        kept.push_back(line > 0 ? std::optional<long long>(line) : std::nullopt);
    SetDocument(std::move(document), std::move(fileName), std::move(kept));
    // After SetDocument, which clears the flag.
    m_bRestoredUnsaved = bUnsaved;
    return true;
}

// A city's row of the kept file, one past it, or 0 with the city's own cells.
void EmpirePage::WriteKeptCity(KeptWriter& out, const CityEntry& entry,
                               std::optional<long long> line,
                               std::optional<std::size_t> row) const {
    out.City(entry.city);
    out.Number(line.value_or(0));
    out.Bytes(entry.notes.name);
    if (row) {
        out.Number(static_cast<long long>(*row) + 1);
        return;
    }
    // Cells of the city's own: those of a city added, all empty, or short.
    out.Number(0);
    out.Number(static_cast<long long>(entry.notes.extra.size()));
    for (const std::string& cell : entry.notes.extra)
        out.Bytes(cell);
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
    for (std::size_t nCity = 0; nCity < empire.cities.size(); ++nCity)
        WriteKeptCity(out, m_editor.Entry(nCity), m_lines[nCity], m_rows[nCity]);
    // The cities an Undo would put back, with their lines and rows, and the history itself.
    out.Number(static_cast<long long>(m_removed.size()));
    for (const Removed& removed : m_removed)
        WriteKeptCity(out, removed.entry, removed.line, removed.row);
    m_editor.WriteHistory(out);
    return out.Take();
}

bool EmpirePage::RestoreKept(std::string_view keptFile, std::string_view state) {
    KeptReader in(state);
    const bool bHistory = in.Text(kKeptStateMark);
    if (!bHistory && !KeptReader(state).Text(kFirstKeptStateMark))
        return false;
    if (!bHistory)
        in = KeptReader(state.substr(kFirstKeptStateMark.size()));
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
    std::vector<std::optional<long long>> lines;
    std::vector<std::optional<std::size_t>> rows;
    std::vector<bool> taken(keptNotes.size());
    // One city as WriteKeptCity wrote it; false where its row is another's.
    const auto readCity = [&](CityEntry& entry, std::optional<long long>& line,
                              std::optional<std::size_t>& row) {
        entry.city = in.City();
        const long long nLine = in.Number(0, std::numeric_limits<long long>::max());
        line = nLine > 0 ? std::optional<long long>(nLine) : std::nullopt;
        entry.notes.name = std::string(in.Bytes());
        if (const long long nRow = in.Number(0, static_cast<long long>(keptNotes.size()));
            nRow > 0) {
            // Each row is one city's (a city deleted takes its row along), and so is moved.
            const auto nAt = static_cast<std::size_t>(nRow - 1);
            if (taken[nAt])
                return false;
            taken[nAt] = true;
            entry.notes.extra = std::move(keptNotes[nAt].extra);
            row = nAt;
        } else {
            const auto nColumns = static_cast<long long>(document.extraColumns.size());
            const long long nCells = in.Number(nColumns, nColumns);
            for (long long i = 0; i < nCells && in.IsSound(); ++i)
                entry.notes.extra.emplace_back(in.Bytes());
        }
        return true;
    };
    const long long nCities = in.Number(0, static_cast<long long>(kMaxEmpireCities));
    for (long long n = 0; n < nCities && in.IsSound(); ++n) {
        CityEntry entry;
        if (!readCity(entry, lines.emplace_back(), rows.emplace_back()))
            return false;
        empire.cities.push_back(entry.city);
        document.notes.push_back(std::move(entry.notes));
    }
    std::vector<Removed> removed;
    const long long nRemoved =
        bHistory ? in.Number(0, static_cast<long long>(keptNotes.size()) + kMaxKeptRemoved) : 0;
    for (long long n = 0; n < nRemoved && in.IsSound(); ++n) {
        Removed& city = removed.emplace_back();
        if (!readCity(city.entry, city.line, city.row))
            return false;
    }
    std::optional<EditHistory::Kept> history;
    if (bHistory && !(history = m_editor.ReadHistory(in)))
        return false;
    if (!in.IsSound() || !in.AtEnd())
        return false;
    // The rules an empire being edited keeps: it may lack a capital, nothing else.
    if (const std::optional<EmpireProblem> problem = FindProblem(empire);
        problem && problem->kind != EmpireProblem::NoCapital)
        return false;
    SetDocument(std::move(document), std::move(fileName), std::move(lines), std::move(rows));
    if (history)
        m_editor.History().Restore(std::move(*history));
    m_removed = std::move(removed);
    // Where the history holds the point the file was saved at, it tells whether the empire is
    // saved; without it, the state does.
    m_bRestoredUnsaved = bUnsaved && m_editor.History().IsClean();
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
