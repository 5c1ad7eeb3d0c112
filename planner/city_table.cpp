/*
 * Supplies the city table's cells and sort order and carries out the player's edits, on top of an
 * EmpireEditor that holds the empire, its results and the undo history. Numbers go from CellNumber
 * both to CellText and to Compare, so what is shown and what is sorted agree. Typed text enters
 * through Edit, which hands the editor either a changed copy of the city's entry or a seat; added,
 * founded and duplicated cities all end in Insert. Refusals come back as messages to show.
 */
#include "planner/city_table.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "files/city_fields.h"
#include "files/csv_header.h"
#include "files/empire_file.h"
#include "files/empire_reader.h"
#include "model/record_fields.h"
#include "planner/map_text.h"
#include "planner/number_text.h"
#include "planner/planner_text.h"

namespace planner {

namespace {

// Serves both position columns, which share one range.
constexpr CityField kPositionField{kPosNwSeColumn, "", nullptr, FieldKind::Number, kPositionRange};
constexpr CityField kShieldsField{kShieldsColumn, "", nullptr, FieldKind::Number, kShieldsRange};
constexpr CityField kTradeField{kTradeColumn, "", nullptr, FieldKind::Number, kTradeRange};

// The city's input that a number or flag column holds; nullptr for any other column.
template <typename City>
auto InputOf(City& city, const CityColumn& column) -> decltype(&city.nTrade) {
    // City is deduced as const or not from the argument, so the same lookup gives CellNumber a
    // pointer to read through and EditNumber one to write through. The pointer leads into the city
    // passed in and lasts no longer than it.
    const std::string_view name = column.column;
    if (name == kPosNwSeColumn)
        return &city.nPosNwSe;
    if (name == kPosNeSwColumn)
        return &city.nPosNeSw;
    if (name == FieldOf(&CCorruptionRecord::m_nNumBldgs).name)
        return &city.nBuildings;
    if (name == FieldOf(&CCorruptionRecord::m_bWltk).name)
        return &city.bWltk;
    if (name == FieldOf(&CCorruptionRecord::m_bConnected).name)
        return &city.bConnected;
    if (name == kShieldsColumn)
        return &city.nShields;
    if (name == kTradeColumn)
        return &city.nTrade;
    return nullptr;
}

// The range a typed number of the column is read in.
const CityField& FieldFor(const CityColumn& column) {
    if (column.column == kPosNwSeColumn || column.column == kPosNeSwColumn)
        return kPositionField;
    if (column.column == kShieldsColumn)
        return kShieldsField;
    if (column.column == kTradeColumn)
        return kTradeField;
    // Buildings, WLTK and Conn remain here, since EditNumber asks only after InputOf has found an
    // input. The lookup is dereferenced untested, so a new input column that it does not know
    // needs a case of its own above.
    return *FindFieldByColumn(column.column);
}

} // namespace

SortOrder FirstSortOrder(const CityColumn& column) {
    // Results start with the largest number on top, inputs and names with the smallest or first.
    return column.kind == CellKind::Result ? SortOrder::Descending : SortOrder::Ascending;
}

CitySort SortAfterClick(const CitySort& now, const CityColumn& clicked) {
    // Columns are compared by address, so both must be entries of kCityColumns and not copies.
    // Clicking Corruption repeatedly gives descending, ascending, descending; clicking another
    // column starts at that column's own first order.
    if (now.pColumn != &clicked)
        return {&clicked, FirstSortOrder(clicked)};
    return {&clicked,
            now.order == SortOrder::Ascending ? SortOrder::Descending : SortOrder::Ascending};
}

CitySort SortWorstFirst(const CitySort& now) {
    return SortAfterClick(now, *FindCityColumn(kResultColumns[0].name));
}

std::vector<const CityColumn*> CityTable::Columns(TableWidth width) const {
    std::vector<const CityColumn*> columns;
    for (const CityColumn& column : kCityColumns) {
        if (IsShown(column, m_editor.GetEmpire()))
            columns.push_back(&column);
    }
    if (width == TableWidth::Narrow) {
        // The seat moves past the results to stand before the positions.
        const auto seat = std::find(columns.begin(), columns.end(), FindCityColumn(kSeatColumn));
        const auto positions =
            std::find(columns.begin(), columns.end(), FindCityColumn(kPosNwSeColumn));
        // With the positions found after the seat, Name, Seat, Corruption, Distance, Cities, NW-SE
        // becomes Name, Corruption, Distance, Cities, Seat, NW-SE; the other columns keep their
        // order.
        if (seat < positions)
            std::rotate(seat, seat + 1, positions);
    }
    return columns;
}

const std::vector<CorruptionLosses>& CityTable::Losses() const {
    // Worked out on demand and kept, so that filling or sorting a loss column does not repeat the
    // work for each cell. CellNumber comes here only once the standings are worked out.
    if (!m_losses)
        m_losses = LossesOf(m_editor.GetEmpire(), m_editor.Calculation().Standings());
    return *m_losses;
}

std::optional<long long> CityTable::CellNumber(std::size_t nCity, const CityColumn& column) const {
    // nCity must be below the city count; it is not checked here.
    const EmpireCity& city = m_editor.GetEmpire().cities[nCity];
    // The seat's number is its place in the Seat enum, which is therefore the order the column
    // sorts in.
    if (column.kind == CellKind::Seat)
        return static_cast<long long>(city.seat);
    if (const int* pInput = InputOf(city, column))
        return *pInput;
    // Names have no number, and results have none until the calculation is worked out; the
    // standings must not be indexed before that.
    if (column.kind != CellKind::Result || !m_editor.Calculation().IsWorkedOut())
        return std::nullopt;
    const CityStanding& standing = m_editor.Calculation().Standings()[nCity];
    const std::string_view name = column.column;
    if (name == kResultColumns[0].name)
        return standing.results.nTotal;
    if (name == kResultColumns[1].name)
        return standing.results.nDistance;
    if (name == kResultColumns[2].name)
        return standing.results.nCities;
    if (name == kLostShieldsColumn)
        return Losses()[nCity].nLostShields;
    if (name == kLostTradeColumn)
        return Losses()[nCity].nLostTrade;
    if (name == FieldOf(kWorkedOutInputs[0]).name)
        return standing.nDistNwSe;
    if (name == FieldOf(kWorkedOutInputs[1]).name)
        return standing.nDistNeSw;
    if (name == FieldOf(kWorkedOutInputs[2]).name)
        return standing.nCloserCities;
    return std::nullopt;
}

std::string CityTable::CellText(std::size_t nCity, const CityColumn& column) const {
    if (column.kind == CellKind::Text)
        return ShownName(m_editor.Notes(nCity).name);
    if (column.kind == CellKind::Seat)
        return SeatLabel(m_editor.GetEmpire().cities[nCity].seat);
    const std::optional<long long> nValue = CellNumber(nCity, column);
    // A cell without a number is shown blank rather than as 0.
    return nValue ? NumberText(*nValue) : std::string();
}

std::string CityTable::EditText(std::size_t nCity, const CityColumn& column) const {
    // The whole name, where CellText gives the name as shown: an editor opened on the shown form
    // could write a shortened name back.
    if (column.kind == CellKind::Text)
        return m_editor.Notes(nCity).name;
    if (column.kind == CellKind::Seat)
        return std::string(SeatText(m_editor.GetEmpire().cities[nCity].seat));
    return CellText(nCity, column);
}

std::string CityTable::EditWords(std::size_t nCity, const CityColumn& column) const {
    return CellEditText(column, CityName(m_editor, nCity));
}

std::optional<std::string> CityTable::Refuse(std::size_t nCity, const CityColumn& column,
                                             std::string_view why) const {
    // The kept value is read back from the editor, not from the entry that was refused.
    return CellRefusalText(CityName(m_editor, nCity), column, why, CellText(nCity, column));
}

// Returns the message to show when the text is refused. Nothing comes back both when the edit was
// made and when there was nothing to do: no such city, a result column, or unchanged text.
std::optional<std::string> CityTable::Edit(std::size_t nCity, const CityColumn& column,
                                           std::string_view text) {
    // A name left as it was is no edit (its bytes stay, even where they are not UTF-8).
    if (nCity >= m_editor.CityCount() || column.kind == CellKind::Result ||
        text == EditText(nCity, column))
        return std::nullopt;
    if (column.kind == CellKind::Text) {
        // The new name goes into a copy of the entry, and the empire changes only through the
        // editor, which records the edit under the given words.
        CityEntry entry = m_editor.Entry(nCity);
        entry.notes.name = std::string(text);
        if (const std::optional<EditRefusal> refusal =
                m_editor.EditCities(EditWords(nCity, column), {{nCity, entry}}))
            return Refuse(nCity, column, RefusalText(m_editor, *refusal, entry.city));
        return std::nullopt;
    }
    if (column.kind == CellKind::Seat) {
        const std::optional<Seat> seat = ParseSeat(text);
        if (!seat)
            return Refuse(nCity, column, SeatRefusalText(text));
        m_editor.SetSeat(SeatEditText(*seat, CityName(m_editor, nCity)), nCity, *seat);
        return std::nullopt;
    }
    return EditNumber(nCity, column, TrimmedBlanks(text));
}

std::optional<std::string> CityTable::EditNumber(std::size_t nCity, const CityColumn& column,
                                                 std::string_view text) {
    CityEntry entry = m_editor.Entry(nCity);
    // Points into the local copy, so a successful parse below writes the number straight into the
    // entry handed to the editor.
    int* pValue = InputOf(entry.city, column);
    if (pValue == nullptr)
        return std::nullopt;
    const CityField& field = FieldFor(column);
    // The first of two checks: the text must be a value the field accepts. The editor may still
    // refuse the resulting entry, and that message is given the city as it would have been.
    if (!ParseFieldValue(field, text, *pValue))
        return Refuse(nCity, column, DescribeRefusedValue(field, text));
    if (const std::optional<EditRefusal> refusal =
            m_editor.EditCities(EditWords(nCity, column), {{nCity, entry}}))
        return Refuse(nCity, column, RefusalText(m_editor, *refusal, entry.city));
    return std::nullopt;
}

CityTable::Added CityTable::AddCity() {
    // The editor proposes the position, but NewCity still checks it like one clicked on the map.
    const auto [nPosNwSe, nPosNeSw] = m_editor.NewCityPosition();
    return NewCity(nPosNwSe, nPosNeSw, AddCityEditText);
}

CityTable::Added CityTable::FoundCity(int nPosNwSe, int nPosNeSw) {
    return NewCity(nPosNwSe, nPosNeSw, MapFoundText);
}

CityTable::Added CityTable::NewCity(int nPosNwSe, int nPosNeSw,
                                    std::string (*editWords)(std::string_view)) {
    // A click on a taken position or off the map founds nothing, and says nothing of it.
    if (m_editor.CityAt(nPosNwSe, nPosNeSw) != kNoCity || !kPositionRange.Contains(nPosNwSe) ||
        !kPositionRange.Contains(nPosNeSw))
        return {};
    // The name is settled first because the undo words are made from it.
    const CityEntry entry =
        m_editor.NewCityEntry(nPosNwSe, nPosNeSw, m_editor.UnusedName(NewCityName));
    // The city count is the index just past the last city, so the new one goes to the end.
    return Insert(m_editor.CityCount(), entry, editWords(entry.notes.name));
}

CityTable::Added CityTable::DuplicateCity(std::size_t nCity) {
    if (nCity >= m_editor.CityCount())
        return {};
    CityEntry entry = m_editor.Entry(nCity);
    // Copying the capital or the Forbidden Palace city gives an ordinary city, not a second seat.
    entry.city.seat = Seat::None;
    // A copy is placed by the player, so it is part of the empire like any new city.
    entry.city.bConnected = EmpireEditor::NewCity().bConnected;
    // The copy's name is the whole name's, not the name as shown.
    const std::string& name = m_editor.Notes(nCity).name;
    entry.notes.name = CopyName(name.empty() ? CityName(m_editor, nCity) : name);
    // The original's position is read as the arguments before std::tie overwrites it with the free
    // one.
    std::tie(entry.city.nPosNwSe, entry.city.nPosNeSw) =
        m_editor.FreePositionNear(entry.city.nPosNwSe, entry.city.nPosNeSw);
    // The copy goes directly after its original. The words are composed before the insertion,
    // while nCity is sure to be the original.
    return Insert(nCity + 1, entry, DuplicateEditText(CityName(m_editor, nCity)));
}

CityTable::Added CityTable::Insert(std::size_t nAt, const CityEntry& entry,
                                   const std::string& words) {
    // On success the caller gets the new city's index, on refusal kNoCity with the reason.
    if (const std::optional<EditRefusal> refusal = m_editor.InsertCity(words, nAt, entry))
        return {kNoCity, RefusalText(m_editor, *refusal, entry.city)};
    return {nAt, std::nullopt};
}

void CityTable::DeleteCities(std::vector<std::size_t> cities) {
    // Works on its own copy of the list, so a selection may come unsorted, with repeats or with
    // stale indices. With five cities, 4, 1, 4, 9 becomes 1, 4.
    std::erase_if(cities, [this](std::size_t nCity) { return nCity >= m_editor.CityCount(); });
    // Nothing left to delete must not leave an empty step in the undo history.
    if (cities.empty())
        return;
    // std::unique removes only neighbouring repeats, hence the sort before it.
    std::sort(cities.begin(), cities.end());
    cities.erase(std::unique(cities.begin(), cities.end()), cities.end());
    // The words need the list and the cities' names, so they are made before the list is moved
    // away and the cities are gone.
    std::string words = DeleteEditText(m_editor, cities);
    m_editor.DeleteCities(std::move(words), std::move(cities));
}

int CityTable::Compare(std::size_t nCityA, std::size_t nCityB, const CityColumn& column) const {
    if (column.kind == CellKind::Text) {
        // By the names as shown, so that a name of megabytes is not read whole.
        const int nOrder =
            ShortName(m_editor.Notes(nCityA).name).compare(ShortName(m_editor.Notes(nCityB).name));
        // compare may return any int; cut down to -1, 0 or 1, it can be negated by SortedCities
        // without overflow.
        return nOrder < 0 ? -1 : nOrder > 0 ? 1 : 0;
    }
    const std::optional<long long> a = CellNumber(nCityA, column);
    const std::optional<long long> b = CellNumber(nCityB, column);
    // A column has numbers for all cities or for none, so this makes all of them equal and leaves
    // the order alone, without upsetting the sort.
    if (!a || !b)
        return 0;
    return *a < *b ? -1 : *a > *b ? 1 : 0;
}

// Returns city indices in display order; the empire's own order is untouched, and without a sort
// column the result is simply 0, 1, 2 and on.
std::vector<std::size_t> CityTable::SortedCities(const CitySort& sort) const {
    std::vector<std::size_t> cities(m_editor.CityCount());
    for (std::size_t i = 0; i < cities.size(); ++i)
        cities[i] = i;
    if (sort.pColumn == nullptr)
        return cities;
    const int nSign = sort.order == SortOrder::Ascending ? 1 : -1;
    // The sign turns the comparison round rather than the finished list, so ties stay in the
    // empire's order both ways. Corruption of 40, 10, 40 gives cities 0, 2, 1 descending and 1, 0,
    // 2 ascending.
    std::stable_sort(cities.begin(), cities.end(), [&](std::size_t a, std::size_t b) {
        return nSign * Compare(a, b, *sort.pColumn) < 0;
    });
    return cities;
}

} // namespace planner
