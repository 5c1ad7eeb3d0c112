/*
 * Picks the city table's columns for an empire and composes the words about them. The functions
 * keep no state: the ones that return text put the column's wording through the translation, with
 * the city's name filled in where there is a place for it. Messages take the column's name from
 * ColumnTitle.
 */
#include "planner/city_columns.h"

namespace planner {

namespace {

// The text on one line: each run of blanks and line breaks as one space, none at the ends.
std::string OneLine(std::string_view text) {
    std::string out;
    bool bBlank = false;
    for (const char c : text) {
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            // A blank is only noted here and written before the next other character, so those at
            // the end are dropped; while out is empty it is not even noted, which drops those at
            // the start.
            bBlank = !out.empty();
            continue;
        }
        if (bBlank)
            out.push_back(' ');
        bBlank = false;
        out.push_back(c);
    }
    return out;
}

} // namespace

bool IsShown(const CityColumn& column, const Empire& empire) {
    switch (column.shown) {
    case ShownWhen::Shields:
        return empire.bHasShields;
    case ShownWhen::Trade:
        return empire.bHasTrade;
    case ShownWhen::Always:
        break;
    }
    return true;
}

std::string ColumnHeading(const CityColumn& column) {
    return Words(column.heading);
}

std::string ColumnTip(const CityColumn& column) {
    return WordsOrEmpty(column.tip);
}

std::string ColumnTitle(const CityColumn& column) {
    // "Corruption\n%" has no title and becomes "Corruption %"; "Bldgs" has one and becomes
    // "Buildings".
    return OneLine(*column.title == '\0' ? ColumnHeading(column) : Words(column.title));
}

std::string CellEditText(const CityColumn& column, std::string_view cityName) {
    return *column.edit == '\0' ? std::string() : Words(column.edit, {cityName});
}

std::string CellRefusalText(std::string_view cityName, const CityColumn& column,
                            std::string_view why, std::string_view kept) {
    return Words("%1, %2: %3; it stays %4", {cityName, ColumnTitle(column), why, kept});
}

std::string WorkedOutText(std::string_view cityName, const CityColumn& column) {
    return Words(PLANNER_WORDS("%1, %2: worked out from the other columns, it takes no entry"),
                 {cityName, ColumnTitle(column)});
}

} // namespace planner
