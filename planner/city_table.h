#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/corruption_losses.h"
#include "planner/city_columns.h"
#include "planner/empire_editor.h"

namespace planner {

enum class SortOrder { Ascending, Descending };

// How the table's rows are sorted: by a column, or in the file's order (no column).
struct CitySort {
    const CityColumn* pColumn = nullptr;
    SortOrder order = SortOrder::Ascending;
    friend bool operator==(const CitySort&, const CitySort&) = default;
};

// The order of a column's first sort: a result worst first, so that the city that loses
// most is on top; any other column from the least.
SortOrder FirstSortOrder(const CityColumn& column);
// The sort a click on the column's heading asks for: the other way round where the table is
// sorted by it already, else the column's first order.
CitySort SortAfterClick(const CitySort& now, const CityColumn& clicked);
// The sort the command Sort Worst First asks for: by the corruption, as a click on its heading
// would (the worst on top, then the best on top again).
CitySort SortWorstFirst(const CitySort& now);

// How much room the table has: where it is as narrow as a phone, what a player needs there
// (the name and the corruption with its parts) comes first, and the seat after it.
enum class TableWidth { Full, Narrow };

// The city table as every view shows it, one row a city: which columns show, each cell's
// text, typing into a cell (refused with why), the edits of whole rows, and the rows' order
// for a sort. Every view of the table forwards here; what it adds is only how it draws it.
class CityTable {
public:
    explicit CityTable(EmpireEditor& editor) : m_editor(editor) {}

    // The columns shown for the empire as it is (shields and trade where it gives them), in
    // their order for the room the table has.
    std::vector<const CityColumn*> Columns(TableWidth width = TableWidth::Full) const;

    // A cell as the table shows it: a name as every view shows it (ShownName), a seat by its
    // label, a flag as 1 or 0; a result is empty while the empire cannot be worked out.
    std::string CellText(std::size_t nCity, const CityColumn& column) const;
    // The cell's value where it is a number (a seat by its place in Seat): nothing for a name,
    // and for a result while the empire cannot be worked out.
    std::optional<long long> CellNumber(std::size_t nCity, const CityColumn& column) const;
    // What a cell's editor opens on: the whole name, a seat by the file's word for it, and
    // otherwise the cell's text.
    std::string EditText(std::size_t nCity, const CityColumn& column) const;
    // What Undo calls typing into the city's cell of the column; empty for a result.
    std::string EditWords(std::size_t nCity, const CityColumn& column) const;
    // A cell typed into (or a list or tick box changed): nothing, or why it was refused,
    // naming the city, the column and what the cell keeps. A text as the editor opened on
    // is no edit; a result takes nothing.
    std::optional<std::string> Edit(std::size_t nCity, const CityColumn& column,
                                    std::string_view text);

    // The edits of whole rows: the city added or founded (its row) or why it was not. Adding
    // founds a city next to the capital; founding at a taken position or off the map adds
    // nothing and says nothing (nCity is kNoCity); a copy goes after its city.
    struct Added {
        std::size_t nCity = kNoCity;
        std::optional<std::string> refusal;
    };
    Added AddCity();
    Added FoundCity(int nPosNwSe, int nPosNeSw);
    Added DuplicateCity(std::size_t nCity);
    // Cities outside the empire and a city named twice are left out; none at all is no edit.
    void DeleteCities(std::vector<std::size_t> cities);

    // Below zero where city a's cell of the column comes before city b's in ascending order,
    // zero for a tie (any two results while the empire cannot be worked out).
    int Compare(std::size_t nCityA, std::size_t nCityB, const CityColumn& column) const;
    // The cities in the rows' order for the sort: ties, and every city with no column, in
    // the file's order, whichever way round.
    std::vector<std::size_t> SortedCities(const CitySort& sort) const;

    // What each city loses is worked out when first asked for after a change: a view tells
    // the table of every change of the editor before it shows it again.
    void Forget() { m_losses.reset(); }

private:
    std::optional<std::string> Refuse(std::size_t nCity, const CityColumn& column,
                                      std::string_view why) const;
    std::optional<std::string> EditNumber(std::size_t nCity, const CityColumn& column,
                                          std::string_view text);
    Added Insert(std::size_t nAt, const CityEntry& entry, const std::string& words);
    // A new city at the position, Undo calling it what editWords makes of its name.
    Added NewCity(int nPosNwSe, int nPosNeSw, std::string (*editWords)(std::string_view));
    const std::vector<CorruptionLosses>& Losses() const;

    EmpireEditor& m_editor;
    mutable std::optional<std::vector<CorruptionLosses>> m_losses;
};

} // namespace planner
