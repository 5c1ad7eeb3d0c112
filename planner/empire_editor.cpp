#include "planner/empire_editor.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "files/text_encoding.h"

namespace {

// The drag's steps share this key in the history, so that they merge into one edit.
constexpr int kDragMergeKey = 1;

int PositionKey(int nPosNwSe, int nPosNeSw) {
    return nPosNwSe * (kPositionRange.nMax + 1) + nPosNeSw;
}

} // namespace

EmpireEditor::EmpireEditor() {
    m_history.onChanged = [this] { Tell(&EditorObserver::Changed, {EditorChange::History}); };
    SetDocument(NewDocument({}));
}

void EmpireEditor::RemoveObserver(EditorObserver& observer) {
    std::erase(m_observers, &observer);
}

void EmpireEditor::Tell(void (EditorObserver::*event)(const EditorChange&),
                        const EditorChange& change) {
    for (EditorObserver* pObserver : m_observers)
        (pObserver->*event)(change);
}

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
    document.notes.resize(document.empire.cities.size());
    for (CityNotes& notes : document.notes)
        notes.extra.resize(document.extraColumns.size());
    m_notes = std::move(document.notes);
    m_extraColumns = std::move(document.extraColumns);
    m_dialect = std::move(document.dialect);
    m_calculation.SetEmpire(std::move(document.empire));
    m_fileName = std::move(fileName);
    Tell(&EditorObserver::Changed, {EditorChange::Reset});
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
    capital.nPosNwSe = document.empire.settings.m_nMapWidth / 2;
    capital.nPosNeSw = document.empire.settings.m_nMapHeight / 2;
    document.empire.cities.push_back(capital);
    document.notes.push_back({std::move(capitalName), {}});
    return document;
}

void EmpireEditor::MarkSaved(std::string fileName) {
    m_fileName = std::move(fileName);
    m_history.SetClean();
}

std::optional<EditRefusal> EmpireEditor::CheckPosition(std::size_t nCity,
                                                       const EmpireCity& city) const {
    if (!kPositionRange.Contains(city.nPosNwSe) || !kPositionRange.Contains(city.nPosNeSw))
        return EditRefusal{EditRefusal::PositionOutOfRange};
    const std::size_t nThere = CityAt(city.nPosNwSe, city.nPosNeSw);
    if (nThere != kNoCity && nThere != nCity)
        return EditRefusal{EditRefusal::PositionTaken, nThere};
    return std::nullopt;
}

// A text the file's encoding has no place for would be lost on saving.
std::optional<EditRefusal> EmpireEditor::CheckWritable(const CityNotes& notes) const {
    std::optional<char32_t> character = FirstUnwritable(notes.name, m_dialect.encoding);
    for (std::size_t i = 0; !character && i < notes.extra.size(); ++i)
        character = FirstUnwritable(notes.extra[i], m_dialect.encoding);
    if (!character)
        return std::nullopt;
    return EditRefusal{EditRefusal::Unwritable, kNoCity, *character};
}

std::optional<EditRefusal> EmpireEditor::EditCities(std::string text, CityChanges changes) {
    CityChanges before;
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
    if (std::all_of(changes.begin(), changes.end(),
                    [this](const auto& change) { return change.second == Entry(change.first); }))
        return std::nullopt;
    m_history.Do({std::move(text), [this, after = std::move(changes)] { ApplyCities(after); },
                  [this, before = std::move(before)] { ApplyCities(before); }});
    return std::nullopt;
}

void EmpireEditor::EditSettings(std::string text, const CCorruptionRecord& settings) {
    const CCorruptionRecord before = GetEmpire().settings;
    if (settings == before)
        return;
    m_history.Do({std::move(text), [this, settings] { ApplySettings(settings); },
                  [this, before] { ApplySettings(before); }});
}

std::optional<EditRefusal> EmpireEditor::InsertCity(std::string text, std::size_t nAt,
                                                    CityEntry entry) {
    if (CityCount() >= kMaxEmpireCities)
        return EditRefusal{EditRefusal::TooManyCities};
    if (auto refusal = CheckPosition(kNoCity, entry.city))
        return refusal;
    if (auto refusal = CheckWritable(entry.notes))
        return refusal;
    nAt = std::min(nAt, CityCount());
    entry.notes.extra.resize(m_extraColumns.size());
    m_history.Do({std::move(text), [this, nAt, entry] { ApplyInsert(nAt, entry); },
                  [this, nAt] { ApplyRemove(nAt); }});
    return std::nullopt;
}

void EmpireEditor::DeleteCities(std::string text, std::vector<std::size_t> cities) {
    // From the last, so that each index still names its city when it goes.
    std::sort(cities.begin(), cities.end(), std::greater<>());
    cities.erase(std::unique(cities.begin(), cities.end()), cities.end());
    std::erase_if(cities, [this](std::size_t nCity) { return nCity >= CityCount(); });
    if (cities.empty())
        return;
    std::vector<std::pair<std::size_t, CityEntry>> removed;
    removed.reserve(cities.size());
    for (std::size_t nCity : cities)
        removed.emplace_back(nCity, Entry(nCity));
    m_history.Do({std::move(text),
                  [this, removed] {
                      for (const auto& [nCity, entry] : removed)
                          ApplyRemove(nCity);
                  },
                  [this, removed] {
                      for (auto it = removed.rbegin(); it != removed.rend(); ++it)
                          ApplyInsert(it->first, it->second);
                  }});
}

void EmpireEditor::SetSeat(std::string text, std::size_t nCity, Seat seat) {
    const Empire& empire = GetEmpire();
    if (nCity >= CityCount() || empire.cities[nCity].seat == seat)
        return;
    // One capital and one Forbidden Palace: the city that held the seat gives it up.
    CityChanges changes;
    for (std::size_t i = 0; i < empire.cities.size(); ++i) {
        if (i != nCity && seat != Seat::None && empire.cities[i].seat == seat) {
            changes.emplace_back(i, Entry(i));
            changes.back().second.city.seat = Seat::None;
        }
    }
    changes.emplace_back(nCity, Entry(nCity));
    changes.back().second.city.seat = seat;
    EditCities(std::move(text), std::move(changes));
}

std::optional<EditRefusal> EmpireEditor::DragCity(std::string text, std::size_t nCity, int nPosNwSe,
                                                  int nPosNeSw) {
    return MoveCity(std::move(text), nCity, nPosNwSe, nPosNeSw, kDragMergeKey);
}

std::optional<EditRefusal> EmpireEditor::StepCity(std::string text, std::size_t nCity, int nPosNwSe,
                                                  int nPosNeSw) {
    m_history.EndMerge();
    return MoveCity(std::move(text), nCity, nPosNwSe, nPosNeSw, 0);
}

std::optional<EditRefusal> EmpireEditor::MoveCity(std::string text, std::size_t nCity, int nPosNwSe,
                                                  int nPosNeSw, int nMergeKey) {
    if (nCity >= CityCount())
        return std::nullopt;
    EmpireCity moved = GetEmpire().cities[nCity];
    const int nFromNwSe = moved.nPosNwSe, nFromNeSw = moved.nPosNeSw;
    if (nFromNwSe == nPosNwSe && nFromNeSw == nPosNeSw)
        return std::nullopt;
    moved.nPosNwSe = nPosNwSe;
    moved.nPosNeSw = nPosNeSw;
    if (auto refusal = CheckPosition(nCity, moved))
        return refusal;
    m_history.Do({std::move(text),
                  [this, nCity, nPosNwSe, nPosNeSw] { ApplyMove(nCity, nPosNwSe, nPosNeSw); },
                  [this, nCity, nFromNwSe, nFromNeSw] { ApplyMove(nCity, nFromNwSe, nFromNeSw); },
                  nMergeKey, PositionKey(nFromNwSe, nFromNeSw), PositionKey(nPosNwSe, nPosNeSw)});
    return std::nullopt;
}

std::pair<int, int> EmpireEditor::FreePositionNear(int nPosNwSe, int nPosNeSw) const {
    std::unordered_set<int> taken;
    for (const EmpireCity& city : GetEmpire().cities)
        taken.insert(PositionKey(city.nPosNwSe, city.nPosNeSw));
    const auto isFree = [&taken](int p, int q) {
        return kPositionRange.Contains(p) && kPositionRange.Contains(q) &&
               taken.count(PositionKey(p, q)) == 0;
    };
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
    if (nCapital == kNoCity)
        return FreePositionNear(empire.settings.m_nMapWidth / 2, empire.settings.m_nMapHeight / 2);
    return FreePositionNear(empire.cities[nCapital].nPosNwSe, empire.cities[nCapital].nPosNeSw);
}

std::string EmpireEditor::UnusedName(const std::function<std::string(std::size_t)>& nameFor) const {
    for (std::size_t n = CityCount() + 1;; ++n) {
        std::string name = nameFor(n);
        if (std::none_of(m_notes.begin(), m_notes.end(),
                         [&name](const CityNotes& notes) { return notes.name == name; }))
            return name;
    }
}

void EmpireEditor::ApplyCities(const CityChanges& changes) {
    Tell(&EditorObserver::WillChange, {EditorChange::Cities});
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
    Tell(&EditorObserver::WillChange, {EditorChange::Inserted, nCity});
    Empire empire = GetEmpire();
    empire.cities.insert(empire.cities.begin() + static_cast<std::ptrdiff_t>(nCity), entry.city);
    m_notes.insert(m_notes.begin() + static_cast<std::ptrdiff_t>(nCity), entry.notes);
    m_calculation.SetEmpire(std::move(empire));
    Tell(&EditorObserver::Changed, {EditorChange::Inserted, nCity});
}

void EmpireEditor::ApplyRemove(std::size_t nCity) {
    Tell(&EditorObserver::WillChange, {EditorChange::Removed, nCity});
    Empire empire = GetEmpire();
    empire.cities.erase(empire.cities.begin() + static_cast<std::ptrdiff_t>(nCity));
    m_notes.erase(m_notes.begin() + static_cast<std::ptrdiff_t>(nCity));
    m_calculation.SetEmpire(std::move(empire));
    Tell(&EditorObserver::Changed, {EditorChange::Removed, nCity});
}

// A drag's step recomputes only what the move changes.
void EmpireEditor::ApplyMove(std::size_t nCity, int nPosNwSe, int nPosNeSw) {
    Tell(&EditorObserver::WillChange, {EditorChange::Cities, nCity});
    m_calculation.MoveCity(nCity, nPosNwSe, nPosNeSw);
    Tell(&EditorObserver::Changed, {EditorChange::Cities, nCity});
}
