/*
 * Holds an empire with its cities' notes and turns changes to it into edits that can be undone. A
 * public edit checks its input, builds redo and undo closures with a record of each, and hands
 * them to m_history, whose Do runs the redo at once. The closures end in the Apply methods, which
 * tell observers WillChange, change the data, then tell them Changed. m_notes runs parallel to the
 * empire's cities, so an insert or removal must touch both at the same index. WriteHistory stores
 * the records, and ReadHistory rebuilds the closures from them.
 */
#include "planner/empire_editor.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <unordered_set>

#include "files/text_encoding.h"
#include "planner/kept_bytes.h"

namespace {

// The drag's steps share this key in the history, so that they merge into one edit.
constexpr int kDragMergeKey = 1;

// Gives two positions different keys as long as the second coordinate stays within 0 to nMax. Were
// nMax 9, position 3, 4 would give 3 * 10 + 4 = 34.
int PositionKey(int nPosNwSe, int nPosNeSw) {
    return nPosNwSe * (kPositionRange.nMax + 1) + nPosNeSw;
}

// What an edit's redo or undo does, as its record names it.
enum RecordKind : int {
    // These numbers are written into the kept history, so renumbering would make a stored record
    // read as another kind. ActionOf accepts the range from the first to kMoveRecord; a new kind
    // put after that one needs the bound there moved too.
    kCitiesRecord = 1, // cities take their entries
    kSettingsRecord,   // the empire takes its settings
    kInsertRecord,     // a city is put in at a place
    kRemoveRecord,     // the city at a place goes
    kRemoveManyRecord, // the cities at places go, the last first
    kInsertManyRecord, // cities are put back in at places, the first first
    kMoveRecord,       // a city moves
};

// The full city limit rather than one less, because it also bounds counts of cities and the place
// just past the last city, where an insert may go.
constexpr long long kMaxCityIndex = static_cast<long long>(kMaxEmpireCities);
// Cells passed through: a row holds at most so many.
constexpr long long kMaxKeptCells = 65536;

// ReadEntry reads these fields back in the same order, city, name, number of cells, cells, so the
// two must change together.
void WriteEntry(KeptWriter& out, const CityEntry& entry) {
    out.City(entry.city);
    out.Bytes(entry.notes.name);
    out.Number(static_cast<long long>(entry.notes.extra.size()));
    for (const std::string& cell : entry.notes.extra)
        out.Bytes(cell);
}

CityEntry ReadEntry(KeptReader& in) {
    // The order in the braces matters: list initialisation runs left to right, so the city is read
    // before the name, as WriteEntry wrote them.
    CityEntry entry{in.City(), {std::string(in.Bytes()), {}}};
    const long long nCells = in.Number(0, kMaxKeptCells);
    // Stops as soon as the reader is unsound, so a damaged count does not go on adding cells.
    for (long long i = 0; i < nCells && in.IsSound(); ++i)
        entry.notes.extra.emplace_back(in.Bytes());
    return entry;
}

// The cities' entries; a city's passed-through cells only where the other side of the edit
// has others (an edit of a name or a number leaves them, which may be large, as they are).
std::string CitiesRecord(const CityChanges& changes, const CityChanges& other) {
    // Entry i of both lists must be the same city, as EditCities builds them, since the cells are
    // compared by place in the list.
    KeptWriter out;
    out.Number(kCitiesRecord);
    out.Number(static_cast<long long>(changes.size()));
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const auto& [nCity, entry] = changes[i];
        out.Number(static_cast<long long>(nCity));
        out.City(entry.city);
        out.Bytes(entry.notes.name);
        // The comparison is the same from either side, so the redo and undo records of an edit
        // both hold a city's cells or both leave them out. Renaming a city writes 0 here, and
        // ActionOf then keeps the cells the city has when the action runs.
        const bool bCells = i >= other.size() || other[i].second.notes.extra != entry.notes.extra;
        out.Number(bCells ? 1 : 0);
        if (bCells) {
            out.Number(static_cast<long long>(entry.notes.extra.size()));
            for (const std::string& cell : entry.notes.extra)
                out.Bytes(cell);
        }
    }
    return out.Take();
}

std::string SettingsRecord(const CCorruptionRecord& settings) {
    KeptWriter out;
    out.Number(kSettingsRecord);
    // No field names are written: ActionOf relies on the values standing in the order of
    // kEmpireWideInputs.
    for (auto member : kEmpireWideInputs)
        out.Number(settings.*member);
    return out.Take();
}

// pEntry goes with kInsertRecord alone. ActionOf reads just the place for kRemoveRecord, and would
// turn down a record with an entry left over after it.
std::string PlaceRecord(RecordKind kind, std::size_t nAt, const CityEntry* pEntry = nullptr) {
    KeptWriter out;
    out.Number(kind);
    out.Number(static_cast<long long>(nAt));
    if (pEntry != nullptr)
        WriteEntry(out, *pEntry);
    return out.Take();
}

std::string RemovedRecord(RecordKind kind,
                          const std::vector<std::pair<std::size_t, CityEntry>>& removed) {
    KeptWriter out;
    out.Number(kind);
    out.Number(static_cast<long long>(removed.size()));
    // Expects removed with the highest index first, as DeleteCities builds it. For cities 5 and 2
    // the removal record lists 5, 2 and the insertion record 2, 5, so that each index is right at
    // the moment its step runs.
    const auto write = [&out, kind](const std::pair<std::size_t, CityEntry>& city) {
        out.Number(static_cast<long long>(city.first));
        if (kind == kInsertManyRecord)
            WriteEntry(out, city.second);
    };
    // In the order of their doing: taken out from the last, put back from the first.
    if (kind == kInsertManyRecord)
        std::for_each(removed.rbegin(), removed.rend(), write);
    else
        std::for_each(removed.begin(), removed.end(), write);
    return out.Take();
}

std::string MoveRecord(std::size_t nCity, int nPosNwSe, int nPosNeSw) {
    KeptWriter out;
    out.Number(kMoveRecord);
    out.Number(static_cast<long long>(nCity));
    out.Number(nPosNwSe);
    out.Number(nPosNeSw);
    return out.Take();
}

} // namespace

EmpireEditor::EmpireEditor() {
    // Set before the first SetDocument, so that the history's own changes reach observers as
    // History events from the start. The closure holds this, as do those of the edits, so the
    // editor has to stay at one address while they live.
    m_history.onChanged = [this] { Tell(&EditorObserver::Changed, {EditorChange::History}); };
    SetDocument(NewDocument({}));
}

void EmpireEditor::RemoveObserver(EditorObserver& observer) {
    std::erase(m_observers, &observer);
}

void EmpireEditor::Tell(void (EditorObserver::*event)(const EditorChange&),
                        const EditorChange& change) {
    // Runs over m_observers itself, so an observer must not add or remove observers while it is
    // being told: that could invalidate the loop's iterators.
    for (EditorObserver* pObserver : m_observers)
        (pObserver->*event)(change);
}

// Compares every city in turn and gives the index of the first one at the position, or kNoCity
// when it is free.
std::size_t EmpireEditor::CityAt(int nPosNwSe, int nPosNeSw) const {
    const std::vector<EmpireCity>& cities = GetEmpire().cities;
    for (std::size_t i = 0; i < cities.size(); ++i) {
        if (cities[i].nPosNwSe == nPosNwSe && cities[i].nPosNeSw == nPosNeSw)
            return i;
    }
    return kNoCity;
}

EmpireDocument EmpireEditor::Document() const {
    return {GetEmpire(), m_notes, m_extraColumns, m_dialect};
}

void EmpireEditor::SetDocument(EmpireDocument document, std::string fileName) {
    Tell(&EditorObserver::WillChange, {EditorChange::Reset});
    // Makes the notes fit the empire: one for each city, each with one cell per extra column.
    // Missing ones are added empty and surplus ones cut, and later code indexes m_notes by city
    // without checking.
    document.notes.resize(document.empire.cities.size());
    for (CityNotes& notes : document.notes)
        notes.extra.resize(document.extraColumns.size());
    m_notes = std::move(document.notes);
    m_extraColumns = std::move(document.extraColumns);
    m_dialect = std::move(document.dialect);
    m_calculation.SetEmpire(std::move(document.empire));
    m_fileName = std::move(fileName);
    Tell(&EditorObserver::Changed, {EditorChange::Reset});
    // The old edits hold indexes and entries of the previous document, so none may survive it.
    // Clearing also marks the new document clean and sends a History event after the Reset.
    m_history.Clear();
}

EmpireCity EmpireEditor::NewCity() {
    EmpireCity city;
    // The calculator starts a city unconnected, as a file without the column reads; a city
    // the player places is, nearly always, part of the empire.
    city.bConnected = 1;
    return city;
}

CityEntry EmpireEditor::NewCityEntry(int nPosNwSe, int nPosNeSw, std::string name) const {
    CityEntry entry{NewCity(), {std::move(name), {}}};
    entry.city.nPosNwSe = nPosNwSe;
    entry.city.nPosNeSw = nPosNeSw;
    entry.notes.extra.resize(m_extraColumns.size());
    return entry;
}

EmpireDocument EmpireEditor::NewDocument(std::string capitalName) {
    EmpireDocument document;
    EmpireCity capital = NewCity();
    capital.seat = Seat::Capital;
    // The middle of the map by the default settings, as the document has just been made.
    capital.nPosNwSe = document.empire.settings.m_nMapWidth / 2;
    capital.nPosNeSw = document.empire.settings.m_nMapHeight / 2;
    document.empire.cities.push_back(capital);
    document.notes.push_back({std::move(capitalName), {}});
    return document;
}

void EmpireEditor::MarkSaved(std::string fileName) {
    m_fileName = std::move(fileName);
    // Besides marking this point, SetClean ends an open drag, so a further step becomes an edit of
    // its own and Undo can return to the saved state.
    m_history.SetClean();
}

std::optional<EditRefusal> EmpireEditor::CheckPosition(std::size_t nCity,
                                                       const EmpireCity& city) const {
    if (!kPositionRange.Contains(city.nPosNwSe) || !kPositionRange.Contains(city.nPosNeSw))
        return EditRefusal{EditRefusal::PositionOutOfRange};
    // A city may keep its own position, hence the comparison with nCity. For a city not yet in the
    // empire the caller passes kNoCity, and then whichever city stands there counts as in the way.
    const std::size_t nThere = CityAt(city.nPosNwSe, city.nPosNeSw);
    if (nThere != kNoCity && nThere != nCity)
        return EditRefusal{EditRefusal::PositionTaken, nThere};
    return std::nullopt;
}

// A text the file's encoding has no place for would be lost on saving.
std::optional<EditRefusal> EmpireEditor::CheckWritable(const CityNotes& notes) const {
    // Looks at the name first, then the extra cells in order, and reports the first character
    // found that the encoding cannot hold.
    std::optional<char32_t> character = FirstUnwritable(notes.name, m_dialect.encoding);
    for (std::size_t i = 0; !character && i < notes.extra.size(); ++i)
        character = FirstUnwritable(notes.extra[i], m_dialect.encoding);
    if (!character)
        return std::nullopt;
    return EditRefusal{EditRefusal::Unwritable, kNoCity, *character};
}

std::optional<EditRefusal> EmpireEditor::EditCities(std::string text, CityChanges changes) {
    CityChanges before;
    // Every index in changes must name an existing city, as it is used unchecked here. The loop
    // checks all entries before anything is applied, so a refusal leaves the empire and the
    // history untouched. Notes and position are checked just where they differ, so that a city can
    // still be edited in other ways when its present name or place would be refused.
    for (const auto& [nCity, entry] : changes) {
        const EmpireCity& now = GetEmpire().cities[nCity];
        if (entry.notes != m_notes[nCity]) {
            if (auto refusal = CheckWritable(entry.notes))
                return refusal;
        }
        const bool bMoved =
            entry.city.nPosNwSe != now.nPosNwSe || entry.city.nPosNeSw != now.nPosNeSw;
        if (bMoved) {
            if (auto refusal = CheckPosition(nCity, entry.city))
                return refusal;
        }
        before.emplace_back(nCity, Entry(nCity));
    }
    // An edit that alters nothing, an empty list included, makes no history entry and so does not
    // drop what could be redone.
    if (std::all_of(changes.begin(), changes.end(),
                    [this](const auto& change) { return change.second == Entry(change.first); }))
        return std::nullopt;
    EditHistory::Edit edit;
    edit.text = std::move(text);
    // Both records are made before the lists are moved into the closures below; afterwards changes
    // and before would have nothing left to write.
    edit.redoRecord = CitiesRecord(changes, before);
    edit.undoRecord = CitiesRecord(before, changes);
    edit.redo = [this, after = std::move(changes)] { ApplyCities(after); };
    edit.undo = [this, before = std::move(before)] { ApplyCities(before); };
    m_history.Do(std::move(edit));
    return std::nullopt;
}

void EmpireEditor::EditSettings(std::string text, const CCorruptionRecord& settings) {
    const CCorruptionRecord before = GetEmpire().settings;
    // Returning here keeps the redo edits, which Do would drop even for settings that are the
    // same.
    if (settings == before)
        return;
    EditHistory::Edit edit;
    edit.text = std::move(text);
    edit.redo = [this, settings] { ApplySettings(settings); };
    edit.undo = [this, before] { ApplySettings(before); };
    edit.redoRecord = SettingsRecord(settings);
    edit.undoRecord = SettingsRecord(before);
    m_history.Do(std::move(edit));
}

std::optional<EditRefusal> EmpireEditor::InsertCity(std::string text, std::size_t nAt,
                                                    CityEntry entry) {
    if (CityCount() >= kMaxEmpireCities)
        return EditRefusal{EditRefusal::TooManyCities};
    if (auto refusal = CheckPosition(kNoCity, entry.city))
        return refusal;
    if (auto refusal = CheckWritable(entry.notes))
        return refusal;
    // A place past the end means the end: with 4 cities, 9 becomes 4. It is clamped before the
    // closures and records take it, so that undo removes the city from where it really went.
    nAt = std::min(nAt, CityCount());
    entry.notes.extra.resize(m_extraColumns.size());
    EditHistory::Edit edit;
    edit.text = std::move(text);
    edit.undo = [this, nAt] { ApplyRemove(nAt); };
    // Has to come before entry is moved into the redo closure, or the record would describe an
    // emptied entry.
    edit.redoRecord = PlaceRecord(kInsertRecord, nAt, &entry);
    edit.undoRecord = PlaceRecord(kRemoveRecord, nAt);
    edit.redo = [this, nAt, entry = std::move(entry)] { ApplyInsert(nAt, entry); };
    m_history.Do(std::move(edit));
    return std::nullopt;
}

void EmpireEditor::DeleteCities(std::string text, std::vector<std::size_t> cities) {
    // From the last, so that each index still names its city when it goes.
    std::sort(cities.begin(), cities.end(), std::greater<>());
    // A repeated index would otherwise remove a second city, the one that moved into the place.
    // From 2, 5, 2 and 9 in an empire of 6 cities, sorting, this step and the next leave 5, 2.
    cities.erase(std::unique(cities.begin(), cities.end()), cities.end());
    std::erase_if(cities, [this](std::size_t nCity) { return nCity >= CityCount(); });
    if (cities.empty())
        return;
    std::vector<std::pair<std::size_t, CityEntry>> removed;
    removed.reserve(cities.size());
    for (std::size_t nCity : cities)
        removed.emplace_back(nCity, Entry(nCity));
    EditHistory::Edit edit;
    edit.text = std::move(text);
    edit.redoRecord = RemovedRecord(kRemoveManyRecord, removed);
    edit.undoRecord = RemovedRecord(kInsertManyRecord, removed);
    // Copies removed, because the undo closure below takes the original. Redo goes from the
    // highest index down and undo back up: after 5 and 2 are removed, 2 is put back first, which
    // makes 5 the right place again.
    edit.redo = [this, removed] {
        for (const auto& [nCity, entry] : removed)
            ApplyRemove(nCity);
    };
    edit.undo = [this, removed = std::move(removed)] {
        for (auto it = removed.rbegin(); it != removed.rend(); ++it)
            ApplyInsert(it->first, it->second);
    };
    m_history.Do(std::move(edit));
}

void EmpireEditor::SetSeat(std::string text, std::size_t nCity, Seat seat) {
    const Empire& empire = GetEmpire();
    if (nCity >= CityCount() || empire.cities[nCity].seat == seat)
        return;
    // One capital and one Forbidden Palace: the city that held the seat gives it up.
    CityChanges changes;
    // Seat::None can belong to many cities, so giving it to one takes it from no other. For the
    // other seats, the old holder and the new one change in a single edit, and one Undo restores
    // both.
    for (std::size_t i = 0; i < empire.cities.size(); ++i) {
        if (i != nCity && seat != Seat::None && empire.cities[i].seat == seat) {
            changes.emplace_back(i, Entry(i));
            changes.back().second.city.seat = Seat::None;
        }
    }
    changes.emplace_back(nCity, Entry(nCity));
    changes.back().second.city.seat = seat;
    // The result can be dropped: these entries keep their notes and positions, the two things
    // EditCities may refuse.
    EditCities(std::move(text), std::move(changes));
}

std::optional<EditRefusal> EmpireEditor::DragCity(std::string text, std::size_t nCity, int nPosNwSe,
                                                  int nPosNeSw) {
    // The key is the same for all cities, so the history's EndMerge has to be called between two
    // drags. Without it, the first step of another city's drag would merge into the last one's
    // edit, whose undo moves the earlier city.
    return MoveCity(std::move(text), nCity, nPosNwSe, nPosNeSw, kDragMergeKey);
}

std::optional<EditRefusal> EmpireEditor::StepCity(std::string text, std::size_t nCity, int nPosNwSe,
                                                  int nPosNeSw) {
    // Key 0 already keeps this step from merging. Ending the gesture here also closes an open drag
    // when the step itself is refused or moves nothing.
    m_history.EndMerge();
    return MoveCity(std::move(text), nCity, nPosNwSe, nPosNeSw, 0);
}

std::optional<EditRefusal> EmpireEditor::MoveCity(std::string text, std::size_t nCity, int nPosNwSe,
                                                  int nPosNeSw, int nMergeKey) {
    if (nCity >= CityCount())
        return std::nullopt;
    EmpireCity moved = GetEmpire().cities[nCity];
    const int nFromNwSe = moved.nPosNwSe, nFromNeSw = moved.nPosNeSw;
    // A drag that stays on the same position adds no step, and the merge stays open for the next
    // one.
    if (nFromNwSe == nPosNwSe && nFromNeSw == nPosNeSw)
        return std::nullopt;
    moved.nPosNwSe = nPosNwSe;
    moved.nPosNeSw = nPosNeSw;
    if (auto refusal = CheckPosition(nCity, moved))
        return refusal;
    // The values follow the order of Edit's fields. The position keys let the history see a drag
    // come home: moving from A to B and on to C leaves one edit that undoes to A, and a further
    // step back to A removes that edit, as its nAfter equals the first nBefore.
    m_history.Do({std::move(text),
                  [this, nCity, nPosNwSe, nPosNeSw] { ApplyMove(nCity, nPosNwSe, nPosNeSw); },
                  [this, nCity, nFromNwSe, nFromNeSw] { ApplyMove(nCity, nFromNwSe, nFromNeSw); },
                  nMergeKey, PositionKey(nFromNwSe, nFromNeSw), PositionKey(nPosNwSe, nPosNeSw),
                  MoveRecord(nCity, nPosNwSe, nPosNeSw), MoveRecord(nCity, nFromNwSe, nFromNeSw)});
    return std::nullopt;
}

std::pair<int, int> EmpireEditor::FreePositionNear(int nPosNwSe, int nPosNeSw) const {
    std::unordered_set<int> taken;
    for (const EmpireCity& city : GetEmpire().cities)
        taken.insert(PositionKey(city.nPosNwSe, city.nPosNeSw));
    const auto isFree = [&taken](int p, int q) {
        // The range is tested before the key is made, since a coordinate outside it could give the
        // key of another position.
        return kPositionRange.Contains(p) && kPositionRange.Contains(q) &&
               taken.count(PositionKey(p, q)) == 0;
    };
    // Searches square rings of growing radius r, with d running along the sides, so the result is
    // among the nearest by the larger coordinate difference. From 10, 10 the first try is the
    // position itself, at r = 0; if that is taken, ring 1 begins with 11, 9 and then 9, 11.
    for (int r = 0; r <= kPositionRange.nMax; ++r) {
        for (int d = -r; d <= r; ++d) {
            for (const auto& [p, q] :
                 {std::pair{nPosNwSe + r, nPosNeSw + d}, std::pair{nPosNwSe + d, nPosNeSw + r},
                  std::pair{nPosNwSe - r, nPosNeSw + d}, std::pair{nPosNwSe + d, nPosNeSw - r}}) {
                if (isFree(p, q))
                    return {p, q};
            }
        }
    }
    return {nPosNwSe, nPosNeSw}; // every position taken: inserting there is refused
}

std::pair<int, int> EmpireEditor::NewCityPosition() const {
    const Empire& empire = GetEmpire();
    const std::size_t nCapital = FindSeats(empire).nCapital;
    // An empire without a capital falls back to the middle of its map.
    if (nCapital == kNoCity)
        return FreePositionNear(empire.settings.m_nMapWidth / 2, empire.settings.m_nMapHeight / 2);
    return FreePositionNear(empire.cities[nCapital].nPosNwSe, empire.cities[nCapital].nPosNeSw);
}

std::string EmpireEditor::UnusedName(const std::function<std::string(std::size_t)>& nameFor) const {
    // With 3 cities the first number tried is 4. nameFor must give different names for different
    // numbers: if it kept returning one that is taken, the loop would not end.
    for (std::size_t n = CityCount() + 1;; ++n) {
        std::string name = nameFor(n);
        if (std::none_of(m_notes.begin(), m_notes.end(),
                         [&name](const CityNotes& notes) { return notes.name == name; }))
            return name;
    }
}

void EmpireEditor::ApplyCities(const CityChanges& changes) {
    Tell(&EditorObserver::WillChange, {EditorChange::Cities});
    // All the changes go into a copy that SetEmpire takes in one piece, so a seat passing from one
    // city to another is not calculated halfway, with two holders or none.
    Empire empire = GetEmpire();
    for (const auto& [nCity, entry] : changes) {
        empire.cities[nCity] = entry.city;
        m_notes[nCity] = entry.notes;
    }
    m_calculation.SetEmpire(std::move(empire));
    Tell(&EditorObserver::Changed, {EditorChange::Cities});
}

void EmpireEditor::ApplySettings(const CCorruptionRecord& settings) {
    Tell(&EditorObserver::WillChange, {EditorChange::Settings});
    Empire empire = GetEmpire();
    empire.settings = settings;
    m_calculation.SetEmpire(std::move(empire));
    Tell(&EditorObserver::Changed, {EditorChange::Settings});
}

void EmpireEditor::ApplyInsert(std::size_t nCity, const CityEntry& entry) {
    // Observers hear of the insertion while the cities still have their old indexes, and again
    // once both lists have grown. nCity may equal the city count, which appends.
    Tell(&EditorObserver::WillChange, {EditorChange::Inserted, nCity});
    Empire empire = GetEmpire();
    empire.cities.insert(empire.cities.begin() + static_cast<std::ptrdiff_t>(nCity), entry.city);
    m_notes.insert(m_notes.begin() + static_cast<std::ptrdiff_t>(nCity), entry.notes);
    m_calculation.SetEmpire(std::move(empire));
    Tell(&EditorObserver::Changed, {EditorChange::Inserted, nCity});
}

void EmpireEditor::ApplyRemove(std::size_t nCity) {
    // nCity must be below the city count, since erasing at the end is undefined. The callers check
    // it or take it from an edit made at this same state.
    Tell(&EditorObserver::WillChange, {EditorChange::Removed, nCity});
    Empire empire = GetEmpire();
    empire.cities.erase(empire.cities.begin() + static_cast<std::ptrdiff_t>(nCity));
    m_notes.erase(m_notes.begin() + static_cast<std::ptrdiff_t>(nCity));
    m_calculation.SetEmpire(std::move(empire));
    Tell(&EditorObserver::Changed, {EditorChange::Removed, nCity});
}

// A drag's step recomputes only what the move changes.
void EmpireEditor::ApplyMove(std::size_t nCity, int nPosNwSe, int nPosNeSw) {
    // The position is no part of the notes, so m_notes stays as it is. The event carries nCity,
    // unlike the one from ApplyCities, which may change several.
    Tell(&EditorObserver::WillChange, {EditorChange::Cities, nCity});
    m_calculation.MoveCity(nCity, nPosNwSe, nPosNeSw);
    Tell(&EditorObserver::Changed, {EditorChange::Cities, nCity});
}

// The edits kept are those an Undo or a Redo reaches first: back from where the history
// stands, then on from there, as many as the bounds hold.
void EmpireEditor::WriteHistory(KeptWriter& out) const {
    const std::vector<EditHistory::Edit>& edits = m_history.Edits();
    const auto size = [](const EditHistory::Edit& edit) {
        return edit.text.size() + edit.redoRecord.size() + edit.undoRecord.size();
    };
    // The kept edits are the range from nFirst up to nEnd, which starts empty where the history
    // stands and grows outwards, so it has no gaps.
    std::size_t nFirst = m_history.UndoCount(), nEnd = nFirst, nBytes = 0;
    const auto fits = [&](const EditHistory::Edit& edit) {
        return nEnd - nFirst < kMaxKeptEdits && nBytes + size(edit) <= kMaxKeptHistoryBytes &&
               !edit.redoRecord.empty() && !edit.undoRecord.empty();
    };
    // Undo edits are taken first, and redo edits get what is left of the two bounds. Each walk
    // stops at the first edit that does not fit or lacks a record, because those beyond it could
    // not be reached without it.
    while (nFirst > 0 && fits(edits[nFirst - 1]))
        nBytes += size(edits[--nFirst]);
    while (nEnd < edits.size() && fits(edits[nEnd]))
        nBytes += size(edits[nEnd++]);
    const std::optional<std::size_t> clean = m_history.CleanAt();
    out.Number(static_cast<long long>(nEnd - nFirst));
    out.Number(static_cast<long long>(m_history.UndoCount() - nFirst));
    // One past the clean point among the edits kept; none where it lies outside them.
    out.Number(clean && *clean >= nFirst && *clean <= nEnd
                   ? static_cast<long long>(*clean - nFirst) + 1
                   : 0);
    for (std::size_t i = nFirst; i < nEnd; ++i) {
        const EditHistory::Edit& edit = edits[i];
        out.Bytes(edit.text);
        out.Number(edit.nMergeKey);
        out.Number(edit.nBefore);
        out.Number(edit.nAfter);
        out.Bytes(edit.redoRecord);
        out.Bytes(edit.undoRecord);
    }
}

std::optional<EditHistory::Kept> EmpireEditor::ReadHistory(KeptReader& in) {
    // Each number is bounded by the one it depends on: the done count by the number of edits, and
    // the clean value by one more than that, since it is stored one too high.
    const auto nEdits = static_cast<std::size_t>(in.Number(0, kMaxKeptEdits));
    const auto nDone = static_cast<std::size_t>(in.Number(0, static_cast<long long>(nEdits)));
    const long long nClean = in.Number(0, static_cast<long long>(nEdits) + 1);
    std::vector<EditHistory::Edit> edits;
    for (std::size_t i = 0; i < nEdits && in.IsSound(); ++i) {
        EditHistory::Edit edit;
        edit.text = std::string(in.Bytes());
        edit.nMergeKey = static_cast<int>(
            in.Number(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        edit.nBefore =
            in.Number(std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max());
        edit.nAfter =
            in.Number(std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max());
        edit.redoRecord = std::string(in.Bytes());
        edit.undoRecord = std::string(in.Bytes());
        edit.redo = ActionOf(edit.redoRecord);
        edit.undo = ActionOf(edit.undoRecord);
        // One edit that cannot be rebuilt rejects the whole history, because the edits after it
        // count on the state it leaves.
        if (!edit.redo || !edit.undo)
            return std::nullopt;
        edits.push_back(std::move(edit));
    }
    if (!in.IsSound())
        return std::nullopt;
    // Takes off the one that WriteHistory added: a stored 3 is clean point 2, and 0 means there is
    // none.
    return EditHistory::Kept{std::move(edits), nDone,
                             nClean > 0 ? std::optional<std::size_t>(nClean - 1) : std::nullopt};
}

// A record read back makes the action it was written for. The empire it acts on is the one
// the edits before it leave, as it was; a record that does not fit it (of a damaged store)
// does nothing rather than reach past the cities.
std::function<void()> EmpireEditor::ActionOf(std::string_view record) {
    // The record is just viewed, and read completely during this call. The actions own copies of
    // what they need, so they can outlive the text behind the view.
    KeptReader in(record);
    const auto kind = static_cast<RecordKind>(in.Number(kCitiesRecord, kMoveRecord));
    const auto city = [&in] { return static_cast<std::size_t>(in.Number(0, kMaxCityIndex)); };
    std::function<void()> action;
    switch (kind) {
    case kCitiesRecord: {
        struct Change {
            std::size_t nCity;
            EmpireCity city;
            std::string name;
            std::optional<std::vector<std::string>> cells; // none: the city's own stay
        };
        std::vector<Change> changes;
        const long long nChanges = in.Number(0, kMaxCityIndex);
        for (long long i = 0; i < nChanges && in.IsSound(); ++i) {
            Change change{city(), in.City(), std::string(in.Bytes()), {}};
            // The flag from CitiesRecord tells a city with no cells, an empty list here, from one
            // whose cells were left out, where the optional stays unset.
            if (in.Number(0, 1) == 1) {
                change.cells.emplace();
                const long long nCells = in.Number(0, kMaxKeptCells);
                for (long long n = 0; n < nCells && in.IsSound(); ++n)
                    change.cells->emplace_back(in.Bytes());
            }
            changes.push_back(std::move(change));
        }
        action = [this, changes = std::move(changes)] {
            CityChanges entries;
            for (const Change& change : changes) {
                // One index beyond the cities drops the whole change: entries are gathered first
                // and ApplyCities runs after the loop, so nothing is applied in part.
                if (change.nCity >= CityCount())
                    return;
                entries.emplace_back(
                    change.nCity,
                    CityEntry{change.city,
                              {change.name, change.cells.value_or(m_notes[change.nCity].extra)}});
            }
            ApplyCities(entries);
        };
        break;
    }
    case kSettingsRecord: {
        std::array<int, kEmpireWideInputs.size()> values{};
        // Each value is read within its own field's range, in the order SettingsRecord wrote them.
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = in.Number(FieldOf(kEmpireWideInputs[i]).range);
        // Starts from the settings in force when the action runs, so fields outside
        // kEmpireWideInputs, which the record does not hold, keep their values.
        action = [this, values] {
            CCorruptionRecord settings = GetEmpire().settings;
            for (std::size_t i = 0; i < values.size(); ++i)
                settings.*kEmpireWideInputs[i] = values[i];
            ApplySettings(settings);
        };
        break;
    }
    case kInsertRecord: {
        // Read into a local before the entry, as PlaceRecord writes the place first.
        const std::size_t nAt = city();
        action = [this, nAt, entry = ReadEntry(in)] {
            // An insert may go at the city count itself, the end, whereas a removal needs an index
            // below it. The limit on cities holds here as it does in InsertCity.
            if (nAt <= CityCount() && CityCount() < kMaxEmpireCities)
                ApplyInsert(nAt, entry);
        };
        break;
    }
    case kRemoveRecord:
        action = [this, nAt = city()] {
            if (nAt < CityCount())
                ApplyRemove(nAt);
        };
        break;
    case kRemoveManyRecord:
    case kInsertManyRecord: {
        std::vector<std::pair<std::size_t, CityEntry>> cities;
        const long long nCities = in.Number(0, kMaxCityIndex);
        for (long long i = 0; i < nCities && in.IsSound(); ++i) {
            // The index needs a statement of its own: as function arguments, city() and ReadEntry
            // could be evaluated in either order and read each other's bytes.
            const std::size_t nCity = city();
            cities.emplace_back(nCity, kind == kInsertManyRecord ? ReadEntry(in) : CityEntry{});
        }
        action = [this, kind, cities = std::move(cities)] {
            // Goes in the order of the record, which RemovedRecord has already turned round for
            // putting cities back. The count is asked for again at each step, as every removal or
            // insertion changes it.
            for (const auto& [nCity, entry] : cities) {
                if (kind == kRemoveManyRecord && nCity < CityCount())
                    ApplyRemove(nCity);
                else if (kind == kInsertManyRecord && nCity <= CityCount() &&
                         CityCount() < kMaxEmpireCities)
                    ApplyInsert(nCity, entry);
            }
        };
        break;
    }
    case kMoveRecord: {
        // Three separate reads keep the order of MoveRecord: city, then the two coordinates.
        const std::size_t nCity = city();
        const int nPosNwSe = in.Number(kPositionRange);
        const int nPosNeSw = in.Number(kPositionRange);
        action = [this, nCity, nPosNwSe, nPosNeSw] {
            if (nCity < CityCount())
                ApplyMove(nCity, nPosNwSe, nPosNeSw);
        };
        break;
    }
    }
    // The action is handed out only if all reads succeeded and no bytes are left over; otherwise
    // the empty function makes ReadHistory give up the history.
    if (!in.IsSound() || !in.AtEnd())
        return {};
    return action;
}
