#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/empire_document.h"
#include "model/empire_calculation.h"
#include "planner/edit_history.h"

class KeptReader;
class KeptWriter;

// One city as an edit sees it: the engine's inputs and the planner's notes.
struct CityEntry {
    EmpireCity city;
    CityNotes notes;

    friend bool operator==(const CityEntry&, const CityEntry&) = default;
};

using CityChanges = std::vector<std::pair<std::size_t, CityEntry>>;

// Why an edit was refused; the empire stays as it was.
struct EditRefusal {
    enum Kind {
        PositionOutOfRange, // a coordinate outside kPositionRange
        PositionTaken,      // nOther already stands there
        TooManyCities,      // the empire holds kMaxEmpireCities already
        Unwritable,         // a text holds a character the file's encoding has no place for
    } kind;
    std::size_t nOther = kNoCity;
    char32_t character = 0; // for Unwritable: the first such character
};

// What changed, for the views: told before (WillChange) and after (Changed) each change.
struct EditorChange {
    enum Kind {
        Reset,    // another document
        Cities,   // some cities' inputs or notes, and so maybe every city's standing
        Inserted, // a city at nCity
        Removed,  // the city that was at nCity
        Settings, // the empire-wide settings
        History,  // only what Undo and Redo offer, or whether the document is saved
    } kind;
    std::size_t nCity = kNoCity;
};

class EditorObserver {
public:
    virtual ~EditorObserver() = default;
    virtual void WillChange(const EditorChange&) {}
    virtual void Changed(const EditorChange&) {}
};

// The empire being planned, with no toolkit: the document (cities, notes, settings), the file
// it belongs to, its rules (one capital and one Forbidden Palace, at most kMaxEmpireCities
// cities, one city to a position, positions on the map) and its history. Every edit goes
// through the history, so that it can be undone, and is told to the observers.
class EmpireEditor {
public:
    EmpireEditor();

    void AddObserver(EditorObserver& observer) { m_observers.push_back(&observer); }
    void RemoveObserver(EditorObserver& observer);

    const EmpireCalculation& Calculation() const { return m_calculation; }
    const Empire& GetEmpire() const { return m_calculation.GetEmpire(); }
    std::size_t CityCount() const { return GetEmpire().cities.size(); }
    const CityNotes& Notes(std::size_t nCity) const { return m_notes[nCity]; }
    const std::vector<std::string>& ExtraColumns() const { return m_extraColumns; }
    // How the document's file is written: its encoding, separator, line end, columns.
    const FileDialect& Dialect() const { return m_dialect; }
    CityEntry Entry(std::size_t nCity) const { return {GetEmpire().cities[nCity], m_notes[nCity]}; }
    // The city standing at a position, or kNoCity.
    std::size_t CityAt(int nPosNwSe, int nPosNeSw) const;

    EmpireDocument Document() const;
    // Another document (a file opened, a new empire): not an edit, so the history starts over.
    void SetDocument(EmpireDocument document, std::string fileName = {});
    // An empire of one capital, a new city's, in the middle of the initial map.
    static EmpireDocument NewDocument(std::string capitalName);
    // A city the player adds or founds: connected to the empire, as nearly every city is, its
    // other inputs at their initial values, and a cell for each extra column.
    CityEntry NewCityEntry(int nPosNwSe, int nPosNeSw, std::string name) const;
    static EmpireCity NewCity();

    const std::string& FileName() const { return m_fileName; }
    bool IsModified() const { return !m_history.IsClean(); }
    // The document was written to the file: it matches it from now on.
    void MarkSaved(std::string fileName);

    EditHistory& History() { return m_history; }
    const EditHistory& History() const { return m_history; }
    // The history as it is kept across a reload of the page, with the document: the edits
    // nearest to where it stands, at most kMaxKeptEdits of them in kMaxKeptHistoryBytes, with
    // their words, where it stands among them and where the document matched its file.
    void WriteHistory(KeptWriter& out) const;
    // Reads back a history that WriteHistory wrote, for History().Restore once the document
    // it was written with is open again; nothing for one it cannot read.
    std::optional<EditHistory::Kept> ReadHistory(KeptReader& in);
    static constexpr std::size_t kMaxKeptEdits = 100;
    static constexpr std::size_t kMaxKeptHistoryBytes = std::size_t{1} << 20;

    // The edits. Each either changes the empire through the history or is refused with the
    // reason, changing nothing; text is what Undo and Redo will call it. A name or cell the
    // file's encoding cannot hold is refused, as saving would lose it.
    std::optional<EditRefusal> EditCities(std::string text, CityChanges changes);
    void EditSettings(std::string text, const CCorruptionRecord& settings);
    // A new city at the position, appended or inserted at nAt.
    std::optional<EditRefusal> InsertCity(std::string text, std::size_t nAt, CityEntry entry);
    void DeleteCities(std::string text, std::vector<std::size_t> cities);
    // The city takes the seat; the city that held it gives it up.
    void SetSeat(std::string text, std::size_t nCity, Seat seat);
    // A city moved to a position; moving onto another city or off the range is refused. A
    // step of a drag joins the drag's steps before it into one edit, until EndDrag; a step
    // (an arrow's) is an edit of its own.
    std::optional<EditRefusal> DragCity(std::string text, std::size_t nCity, int nPosNwSe,
                                        int nPosNeSw);
    void EndDrag() { m_history.EndMerge(); }
    std::optional<EditRefusal> StepCity(std::string text, std::size_t nCity, int nPosNwSe,
                                        int nPosNeSw);
    // The first free position nearest to the one wished for, rings around it east first.
    std::pair<int, int> FreePositionNear(int nPosNwSe, int nPosNeSw) const;
    // Where a city the player adds goes: the free position nearest the capital, or the middle
    // of the map while there is none.
    std::pair<int, int> NewCityPosition() const;
    // The first of the names nameFor(n), n counting from one past the number of cities, that
    // no city has: "City 16" in an empire of fifteen.
    std::string UnusedName(const std::function<std::string(std::size_t)>& nameFor) const;

private:
    std::optional<EditRefusal> CheckPosition(std::size_t nCity, const EmpireCity& city) const;
    std::optional<EditRefusal> CheckWritable(const CityNotes& notes) const;
    void ApplyCities(const CityChanges& changes);
    void ApplySettings(const CCorruptionRecord& settings);
    void ApplyInsert(std::size_t nCity, const CityEntry& entry);
    void ApplyRemove(std::size_t nCity);
    void ApplyMove(std::size_t nCity, int nPosNwSe, int nPosNeSw);
    std::optional<EditRefusal> MoveCity(std::string text, std::size_t nCity, int nPosNwSe,
                                        int nPosNeSw, int nMergeKey);
    void Tell(void (EditorObserver::*event)(const EditorChange&), const EditorChange& change);
    // What an edit's record says to do, made again: empty for a record that makes nothing.
    std::function<void()> ActionOf(std::string_view record);

    EmpireCalculation m_calculation;
    std::vector<CityNotes> m_notes;
    std::vector<std::string> m_extraColumns;
    FileDialect m_dialect;
    std::string m_fileName;
    EditHistory m_history;
    std::vector<EditorObserver*> m_observers;
};
