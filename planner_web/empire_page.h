#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/empire_file.h"
#include "planner/city_columns.h"
#include "planner/city_table.h"
#include "planner/empire_editor.h"

// One column of the city table (planner/city_columns.h) or a setting: its name in the
// empire file, its heading and the kind of its cells, and its tip (empty for none); heading
// and tip are the core's words, still to pass through Words.
struct PageColumn {
    std::string_view column;
    std::string_view heading;
    CellKind kind;
    std::string_view tip;
};

// The empire planner as a page sees it, with no toolkit: the editor, the city table's
// columns and cells as texts, the edits a cell takes (refused with why, in the planner's
// words), and where each city stands in its file. Every text the page shows comes from here
// or from the files library.
class EmpirePage : private EditorObserver {
public:
    EmpirePage();
    ~EmpirePage() override;
    EmpirePage(const EmpirePage&) = delete;
    EmpirePage& operator=(const EmpirePage&) = delete;

    EmpireEditor& Editor() { return m_editor; }
    const EmpireEditor& Editor() const { return m_editor; }

    // The columns shown for the empire as it is (shields and trade where it gives them), in
    // their order for the room the page gives the table.
    std::vector<PageColumn> Columns() const;
    void SetTableWidth(planner::TableWidth width) { m_width = width; }
    // A cell as its box holds it (the core's city table says what): the whole name, a seat
    // by the file's word; a result is empty while the empire cannot be worked out.
    std::string CellText(std::size_t nCity, std::string_view column) const;
    const planner::CityTable& Table() const { return m_table; }
    // A click on the column's heading: the rows sorted by it, or the other way round.
    void SortBy(std::string_view column);
    // The command Sort Worst First: by the corruption, as a click on its heading sorts.
    void SortWorstFirst();
    // How the rows are sorted now: by no column where the one clicked is not shown.
    planner::CitySort Sort() const;
    // By city, the 1-based line of its row in its file, the header being line 1: where the
    // opened file had it, and for a city added since, where saving now would put it.
    std::vector<long long> CityLines() const;
    // The empire at a glance, as the status line says it: its cities, their corruption and
    // what it takes each turn; empty while the empire cannot be worked out.
    std::string SummaryText() const;
    // The city's name for messages and Undo: its own, or where it stands.
    std::string CityName(std::size_t nCity) const;
    // What keeps the empire from being worked out or sound; empty when nothing.
    std::string ProblemText() const;

    // Why a file of this many bytes is not opened (read at all): nothing when it may be.
    std::optional<std::string> RefuseSize(std::string_view fileName, double nBytes) const;
    // Opens a file's bytes as another empire; on refusal, the message (with the line and
    // the column) and the empire as it was.
    std::optional<std::string> Open(std::string_view bytes, std::string fileName);
    // What opening the last file said: its name, and any warnings about its header.
    const std::string& OpenedText() const { return m_opened; }
    void New();
    void OpenSample();
    // The file to save, written by the files library; the empire counts as saved after it,
    // under the name given where the player chose a file of another name.
    std::string Save(std::string fileName = {});
    // The file as Save would write it, the empire not yet counted as saved.
    std::string FileToSave() const { return WriteEmpireFile(m_editor.Document()); }
    // The name a download takes: the file's own, or the page's default.
    std::string SaveName() const;
    // Whether the player would lose anything by leaving: edits, or an empire restored from
    // the previous visit that was never saved.
    bool IsUnsaved() const { return m_editor.IsModified() || m_bRestoredUnsaved; }
    // How often the empire has changed (an edit, an undo or a redo, another empire): what the
    // page said of the empire before is over once this grows.
    std::size_t ChangeCount() const { return m_nChanges; }

    // A setting, by its column in the file, typed into (the rows: planner/empire_settings.h):
    // nothing, or why it was refused.
    std::optional<std::string> EditSetting(std::string_view column, std::string_view text);

    // A cell typed into (or a list or box changed): nothing, or why it was refused.
    std::optional<std::string> Edit(std::size_t nCity, std::string_view column,
                                    std::string_view text);
    // A city founded next to the capital, with a name of its own.
    std::optional<std::string> AddCity();
    void DeleteCity(std::size_t nCity);

    // The empire being edited, kept across a reload as two parts: the kept file (the bytes
    // of the file last opened or saved, the sample's, none for a new empire), which the page
    // stores once, as the empire is begun, and a state whose size grows with the cities, not
    // with the file: the settings, each city's own fields and name, its line, and which row
    // of the kept file its passed-through cells come from. KeptState is bytes, not text: a
    // name may be any bytes.
    std::string KeptState() const;
    // The empire the two parts make, exactly as it was kept; false (and the empire as it
    // was) for anything they do not make, as another version of the page may have left.
    bool RestoreKept(std::string_view keptFile, std::string_view state);
    // The empire as an earlier version of the page kept it: its whole file, the lines of its
    // cities (0 for none) and whether it was saved; that file is the kept file from now on.
    bool Restore(std::string_view file, std::string fileName, const std::vector<long long>& lines,
                 bool bUnsaved);

private:
    void WillChange(const EditorChange& change) override;
    void Changed(const EditorChange& change) override;
    // Another document; each city's passed-through cells are those of its row of the kept
    // file (rows, by city), or its own when it has none.
    void SetDocument(EmpireDocument document, std::string fileName,
                     std::vector<std::optional<long long>> lines,
                     std::vector<std::optional<std::size_t>> rows);
    // The same, the cities being the kept file's rows in order.
    void SetDocument(EmpireDocument document, std::string fileName,
                     std::vector<std::optional<long long>> lines);
    // One city of the kept state: its fields, line and name, and its row of the kept file or
    // its own cells.
    void WriteKeptCity(KeptWriter& out, const CityEntry& entry, std::optional<long long> line,
                       std::optional<std::size_t> row) const;
    // The line ends in the city's passed-through cells (not its name, which edits change),
    // counted when first asked for.
    long long CellLineEnds(std::size_t nCity) const;
    EmpireEditor m_editor;
    std::size_t m_nChanges = 0;
    planner::CityTable m_table{m_editor};
    planner::CitySort m_sort;
    planner::TableWidth m_width = planner::TableWidth::Full;
    // By city: its line in the file it came from; nothing for a city added on the page.
    std::vector<std::optional<long long>> m_lines;
    // By city: its row of the kept file, whose passed-through cells it has; nothing for one
    // whose cells are its own (a city added on the page).
    std::vector<std::optional<std::size_t>> m_rows;
    // By city: what CellLineEnds counted, or -1 where it has not counted yet.
    mutable std::vector<long long> m_cellLineEnds;
    // Cities taken out with their lines and rows, for the Undo that puts them back.
    struct Removed {
        CityEntry entry;
        std::optional<long long> line;
        std::optional<std::size_t> row;
    };
    std::vector<Removed> m_removed;
    std::string m_fileName;
    std::string m_opened;
    bool m_bRestoredUnsaved = false;
};

// The page's own words, by key: buttons, panels, prompts; each still to pass through Words.
struct PageText {
    std::string_view key;
    const char* text;
};
const std::vector<PageText>& PageTexts();

// The sample empire that comes with the planner, as its file.
std::string_view SampleEmpireFile();
