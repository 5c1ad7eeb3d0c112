#include "planner_web/empire_page.h"

#include <algorithm>
#include <array>

#include "files/city_fields.h"
#include "files/csv_header.h"
#include "files/csv_reader.h"
#include "files/empire_reader.h"
#include "files/message_text.h"
#include "model/corruption_record.h"
#include "model/record_fields.h"
#include "planner/action_text.h"
#include "planner/city_columns.h"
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
    {"notSaved", PLANNER_WORDS("The empire was not saved to %1: %2")},
    {"fileKind", PLANNER_WORDS("Empire files")},
    {"newEmpire", PLANNER_WORDS("A new empire")},
    {"restored", PLANNER_WORDS("The empire from your last visit")},
    {"unsaved", PLANNER_WORDS("The empire has changes that are not saved.")},
    {"discard", PLANNER_WORDS("The empire has changes that are not saved. Leave them and go on?")},
};

const std::string_view kBuildingsColumn = FieldOf(&CCorruptionRecord::m_nNumBldgs).name;
const std::string_view kWltkColumn = FieldOf(&CCorruptionRecord::m_bWltk).name;
const std::string_view kConnectedColumn = FieldOf(&CCorruptionRecord::m_bConnected).name;

constexpr CityField kPositionField{kPosNwSeColumn, "", nullptr, FieldKind::Number, kPositionRange};
constexpr CityField kShieldsField{kShieldsColumn, "", nullptr, FieldKind::Number, kShieldsRange};
constexpr CityField kTradeField{kTradeColumn, "", nullptr, FieldKind::Number, kTradeRange};

// The settings the empire holds for all its cities, in the order of kEmpireWideInputs.
const std::array<std::string_view, kEmpireWideInputs.size()> kSettingHeadings = {
    "Level", "Map width", "Map height", "Optimal cities", "Multiplier", "Commercial"};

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
    const Empire& empire = m_editor.GetEmpire();
    std::vector<PageColumn> columns;
    for (const CityColumn& column : kCityColumns) {
        if (planner::IsShown(column, empire))
            columns.push_back({column.column, column.heading, column.kind, column.tip});
    }
    return columns;
}

std::string EmpirePage::CellText(std::size_t nCity, std::string_view column) const {
    const EmpireCity& city = m_editor.GetEmpire().cities[nCity];
    if (column == kNameColumn)
        return m_editor.Notes(nCity).name;
    if (column == kSeatColumn)
        return std::string(SeatText(city.seat));
    const std::array<std::pair<std::string_view, int>, 6> inputs = {{
        {kPosNwSeColumn, city.nPosNwSe},
        {kPosNeSwColumn, city.nPosNeSw},
        {kBuildingsColumn, city.nBuildings},
        {kWltkColumn, city.bWltk},
        {kConnectedColumn, city.bConnected},
        {kShieldsColumn, city.nShields},
    }};
    for (const auto& [name, nValue] : inputs) {
        if (name == column)
            return std::to_string(nValue);
    }
    if (column == kTradeColumn)
        return std::to_string(city.nTrade);
    if (!m_editor.Calculation().IsWorkedOut())
        return {};
    const CityStanding& standing = m_editor.Calculation().Standings()[nCity];
    const CorruptionLosses& lost = Losses()[nCity];
    const std::array<std::pair<std::string_view, std::int64_t>, 8> results = {{
        {kResultColumns[0].name, standing.results.nTotal},
        {kResultColumns[1].name, standing.results.nDistance},
        {kResultColumns[2].name, standing.results.nCities},
        {kLostShieldsColumn, lost.nLostShields},
        {kLostTradeColumn, lost.nLostTrade},
        {FieldOf(kWorkedOutInputs[0]).name, standing.nDistNwSe},
        {FieldOf(kWorkedOutInputs[1]).name, standing.nDistNeSw},
        {FieldOf(kWorkedOutInputs[2]).name, standing.nCloserCities},
    }};
    for (const auto& [name, nValue] : results) {
        if (name == column)
            return std::to_string(nValue);
    }
    return {};
}

const std::vector<CorruptionLosses>& EmpirePage::Losses() const {
    if (!m_losses)
        m_losses = LossesOf(m_editor.GetEmpire(), m_editor.Calculation().Standings());
    return *m_losses;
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
    std::vector<std::optional<long long>> saved;
    if (std::find(m_lines.begin(), m_lines.end(), std::nullopt) != m_lines.end())
        saved = FileLines(KeptFile());
    std::vector<long long> lines;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const std::optional<long long> line = m_lines[i]         ? m_lines[i]
                                              : i < saved.size() ? saved[i]
                                                                 : std::nullopt;
        lines.push_back(line.value_or(0));
    }
    return lines;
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
    SetDocument(std::move(document), {}, {std::nullopt});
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
    lines.resize(document.empire.cities.size());
    m_editor.SetDocument(std::move(document), fileName);
    m_lines = std::move(lines);
    m_removed.clear();
    m_fileName = std::move(fileName);
    m_bRestoredUnsaved = false;
}

std::string EmpirePage::Save(std::string fileName) {
    if (!fileName.empty())
        m_fileName = std::move(fileName);
    std::string file = KeptFile();
    m_editor.MarkSaved(SaveName());
    // The cities are where the saved file has them from now on.
    m_lines = FileLines(file);
    m_lines.resize(m_editor.CityCount());
    m_removed.clear();
    m_bRestoredUnsaved = false;
    return file;
}

std::string EmpirePage::SaveName() const {
    return m_fileName.empty() ? std::string("empire.csv") : m_fileName;
}

std::optional<std::string> EmpirePage::Refuse(std::size_t nCity, std::string_view column,
                                              const std::string& why) const {
    // What the cell keeps, as the window's table shows it.
    const std::string old = column == kSeatColumn
                                ? planner::SeatLabel(m_editor.GetEmpire().cities[nCity].seat)
                                : CellText(nCity, column);
    return planner::CellRefusalText(CityName(nCity), *FindCityColumn(column), why, old);
}

std::string EmpirePage::RefusalText(const EditRefusal& refusal, const EmpireCity& wanted) const {
    return planner::RefusalText(m_editor, refusal, wanted);
}

std::optional<std::string> EmpirePage::Edit(std::size_t nCity, std::string_view column,
                                            std::string_view text) {
    const CityColumn* pColumn = FindCityColumn(column);
    if (nCity >= m_editor.CityCount() || pColumn == nullptr || pColumn->kind == CellKind::Result)
        return std::nullopt;
    return EditCity(nCity, column, text);
}

std::optional<std::string> EmpirePage::EditCity(std::size_t nCity, std::string_view column,
                                                std::string_view text) {
    if (text == CellText(nCity, column))
        return std::nullopt;
    CityEntry entry = m_editor.Entry(nCity);
    const std::string name = CityName(nCity);
    if (column == kNameColumn) {
        entry.notes.name = std::string(text);
        if (const std::optional<EditRefusal> refusal = m_editor.EditCities(
                planner::CellEditText(*FindCityColumn(column), name), {{nCity, entry}}))
            return Refuse(nCity, column, RefusalText(*refusal, entry.city));
        return std::nullopt;
    }
    if (column == kSeatColumn) {
        const std::optional<Seat> seat = planner::ParseSeat(text);
        if (!seat)
            return Refuse(nCity, column, planner::SeatRefusalText(text));
        m_editor.SetSeat(planner::SeatEditText(*seat, name), nCity, *seat);
        return std::nullopt;
    }
    if (column == kPosNwSeColumn || column == kPosNeSwColumn)
        return EditPosition(nCity, column, TrimmedBlanks(text));
    return EditNumber(nCity, column, TrimmedBlanks(text));
}

std::optional<std::string> EmpirePage::EditPosition(std::size_t nCity, std::string_view column,
                                                    std::string_view text) {
    int nValue = 0;
    if (!ParseFieldValue(kPositionField, text, nValue))
        return Refuse(nCity, column, DescribeRefusedValue(kPositionField, text));
    CityEntry entry = m_editor.Entry(nCity);
    (column == kPosNwSeColumn ? entry.city.nPosNwSe : entry.city.nPosNeSw) = nValue;
    if (const std::optional<EditRefusal> refusal = m_editor.EditCities(
            planner::CellEditText(*FindCityColumn(column), CityName(nCity)), {{nCity, entry}}))
        return Refuse(nCity, column, RefusalText(*refusal, entry.city));
    return std::nullopt;
}

std::optional<std::string> EmpirePage::EditNumber(std::size_t nCity, std::string_view column,
                                                  std::string_view text) {
    CityEntry entry = m_editor.Entry(nCity);
    const CityField* pField = column == kShieldsColumn ? &kShieldsField
                              : column == kTradeColumn ? &kTradeField
                                                       : FindFieldByColumn(column);
    int* pValue = column == kBuildingsColumn   ? &entry.city.nBuildings
                  : column == kWltkColumn      ? &entry.city.bWltk
                  : column == kConnectedColumn ? &entry.city.bConnected
                  : column == kShieldsColumn   ? &entry.city.nShields
                                               : &entry.city.nTrade;
    int nValue = 0;
    if (!ParseFieldValue(*pField, text, nValue))
        return Refuse(nCity, column, DescribeRefusedValue(*pField, text));
    *pValue = nValue;
    m_editor.EditCities(planner::CellEditText(*FindCityColumn(column), CityName(nCity)),
                        {{nCity, entry}});
    return std::nullopt;
}

std::optional<std::string> EmpirePage::AddCity() {
    const auto [nPosNwSe, nPosNeSw] = m_editor.NewCityPosition();
    const CityEntry entry =
        m_editor.NewCityEntry(nPosNwSe, nPosNeSw, m_editor.UnusedName(planner::NewCityName));
    const std::string edit = MapFoundText(entry.notes.name);
    if (const std::optional<EditRefusal> refusal =
            m_editor.InsertCity(edit, m_editor.CityCount(), entry))
        return RefusalText(*refusal, entry.city);
    return std::nullopt;
}

void EmpirePage::DeleteCity(std::size_t nCity) {
    if (nCity < m_editor.CityCount())
        m_editor.DeleteCities(planner::DeleteEditText(m_editor, {nCity}), {nCity});
}

std::vector<std::pair<PageColumn, std::string>> EmpirePage::Settings() const {
    std::vector<std::pair<PageColumn, std::string>> settings;
    const CCorruptionRecord& record = m_editor.GetEmpire().settings;
    for (std::size_t i = 0; i < kEmpireWideInputs.size(); ++i) {
        const RecordField& field = FieldOf(kEmpireWideInputs[i]);
        const int nValue = record.*kEmpireWideInputs[i];
        const CellKind kind = field.kind == FieldKind::Level  ? CellKind::Level
                              : field.kind == FieldKind::Flag ? CellKind::Flag
                                                              : CellKind::Number;
        std::string value = std::to_string(nValue);
        if (field.kind == FieldKind::Level && kLevelRange.Contains(nValue))
            value = kCorruptionLevelNames[static_cast<std::size_t>(nValue)];
        settings.push_back({{field.name, kSettingHeadings[i], kind, {}}, value});
    }
    return settings;
}

std::optional<std::string> EmpirePage::EditSetting(std::string_view column, std::string_view text) {
    const auto member = std::find_if(kEmpireWideInputs.begin(), kEmpireWideInputs.end(),
                                     [column](auto m) { return FieldOf(m).name == column; });
    if (member == kEmpireWideInputs.end())
        return std::nullopt;
    const CityField& field = *FindFieldByColumn(column);
    const std::string_view typed = TrimmedBlanks(text);
    CCorruptionRecord settings = m_editor.GetEmpire().settings;
    int nValue = 0;
    if (!ParseFieldValue(field, typed, nValue)) {
        const std::string old =
            Settings()[static_cast<std::size_t>(member - kEmpireWideInputs.begin())].second;
        return Words("%1: %2; it stays %3",
                     {column, DescribeRefusedValue(field, typed), ShownValue(old)});
    }
    if (settings.**member == nValue)
        return std::nullopt;
    settings.** member = nValue;
    m_editor.EditSettings(Words("Change %1", {column}), settings);
    return std::nullopt;
}

std::vector<long long> EmpirePage::KeptLines() const {
    std::vector<long long> lines;
    for (const std::optional<long long>& line : m_lines)
        lines.push_back(line.value_or(0));
    return lines;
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

// A city taken out keeps its line, so that the Undo that puts it back puts its line back.
void EmpirePage::WillChange(const EditorChange& change) {
    if (change.kind != EditorChange::Removed || change.nCity >= m_lines.size())
        return;
    if (m_lines[change.nCity])
        m_removed.emplace_back(m_editor.Entry(change.nCity), *m_lines[change.nCity]);
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(change.nCity));
}

void EmpirePage::Changed(const EditorChange& change) {
    m_losses.reset();
    if (change.kind != EditorChange::Inserted || change.nCity > m_lines.size())
        return;
    const CityEntry entry = m_editor.Entry(change.nCity);
    std::optional<long long> line;
    const auto removed = std::find_if(m_removed.begin(), m_removed.end(),
                                      [&entry](const auto& kept) { return kept.first == entry; });
    if (removed != m_removed.end()) {
        line = removed->second;
        m_removed.erase(removed);
    }
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(change.nCity), line);
}
