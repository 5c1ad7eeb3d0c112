/*
 * Builds the help as plain data: sections of a title, paragraphs and term entries, for a view to
 * lay out. PlannerHelp puts the sections together, and the helpers above it draw on the column
 * table, the map's legend and style, the contour steps and the action labels, so a change in those
 * reaches the help without an edit here. Sentences go through Words whole, with headings and lists
 * filled in at %1, %2 and so on. No text is kept here between calls.
 */
#include "planner/help_text.h"

#include <algorithm>
#include <string_view>

#include "planner/action_text.h"
#include "planner/city_columns.h"
#include "planner/corruption_raster.h"
#include "planner/map_style.h"
#include "planner/map_text.h"
#include "planner/panel_text.h"
#include "planner/planner_words.h"

namespace planner {

namespace {

// A column as its heading names it, on one line: the help is read beside the table.
std::string HeadingOnOneLine(const CityColumn& column) {
    std::string heading = ColumnHeading(column);
    std::replace(heading.begin(), heading.end(), '\n', ' ');
    return heading;
}

// The lookup's result is used unchecked, so the name must be one that the city table has a column
// for.
std::string HeadingOf(std::string_view column) {
    return HeadingOnOneLine(*FindCityColumn(column));
}

std::vector<HelpEntry> ColumnEntries() {
    std::vector<HelpEntry> entries;
    for (const CityColumn& column : kCityColumns) {
        // The text starts as the column's tip and is then wrapped, so a column shown only for some
        // files reads tip first, with the condition in brackets after it.
        std::string text = ColumnTip(column);
        // The name's column alone has no tip of its own: its heading says it all in the table.
        if (text.empty() && column.kind == CellKind::Text)
            text = Words("The city's name, as the file has it; it may be left empty");
        if (column.shown == ShownWhen::Shields)
            text = Words("%1 (shown where the file has shields)", {text});
        else if (column.shown == ShownWhen::Trade)
            text = Words("%1 (shown where the file has trade)", {text});
        entries.push_back({HeadingOnOneLine(column), std::move(text)});
    }
    return entries;
}

// "25, 50, 75 and 95": the contours' percentages.
std::string ContourList() {
    std::string list;
    // Traced with the steps 25, 50, 75 and 95, the list grows from "25" to "25, 50" and "25, 50,
    // 75", and the last step takes the "and" form. The joins go through Words like the sentences
    // do; a lone step would stay a bare number.
    for (std::size_t i = 0; i < kContourSteps.size(); ++i) {
        const std::string step = std::to_string(kContourSteps[i]);
        if (i == 0)
            list = step;
        else if (i + 1 < kContourSteps.size())
            list = Words("%1, %2", {list, step});
        else
            list = Words("%1 and %2", {list, step});
    }
    return list;
}

// What the marker looks like, from the map's style, so that the help names what is drawn.
std::string MarkerLooks(const MapMarkerRow& row) {
    // Selection is tested before the seat, here and in MarkerMeaning. The two must choose alike,
    // or an entry would pair one marker's look with another's meaning.
    if (row.bSelected)
        return Words("A ring round its marker");
    switch (MarkerStyleOf(row.seat).shape) {
    case MarkerShape::Star:
        return Words("A star");
    case MarkerShape::Square:
        return Words("A square");
    case MarkerShape::Dot:
        break;
    }
    return Words("A dot");
}

std::string MarkerMeaning(const MapMarkerRow& row) {
    if (row.bSelected)
        return Words("the city selected, in the table as on the map");
    switch (row.seat) {
    case Seat::Capital:
        return Words("the capital, one of the two seats a city counts its distance from");
    case Seat::ForbiddenPalace:
        return Words("the Forbidden Palace, the other seat");
    case Seat::None:
        break;
    }
    return Words("any other city, its name beside it where there is room");
}

std::vector<HelpEntry> MarkerEntries() {
    std::vector<HelpEntry> entries;
    for (const MapMarkerRow& row : MapMarkerLegend())
        entries.push_back({row.text, Words("%1: %2", {MarkerLooks(row), MarkerMeaning(row)})});
    return entries;
}

} // namespace

std::string HelpTitle() {
    // Taken from the Help action's own label, so the title and the action cannot come to differ in
    // wording.
    return WithoutMnemonic(ActionText(ActionWord::Help));
}

std::string HelpCloseText() {
    return Words("Close");
}

std::vector<HelpSection> PlannerHelp() {
    // Fetched once for the last two sections, so that their paragraphs name the columns by the
    // very headings the table shows.
    const std::string nwse = HeadingOf(kPosNwSeColumn);
    const std::string nesw = HeadingOf(kPosNeSwColumn);
    const std::string distance = WithoutMnemonic(ActionText(ActionWord::DistanceOnly));
    std::vector<HelpSection> help;
    help.push_back(
        {Words("The table's columns"),
         {Words("Each row is a city. The name, the seat, the positions and the inputs are "
                "typed into; the other columns are worked out from the positions and the "
                "empire's settings. A click on a heading sorts the rows by its column.")},
         ColumnEntries()});
    // MapLegendTitle(false) goes with the sentence on the full corruption and MapLegendTitle(true)
    // with the one on distance alone; swapping the flags would quote the wrong title in each.
    help.push_back(
        {Words("Reading the map"),
         {MapHint(),
          Words("Each position of the map is coloured by the corruption a city founded there "
                "would have (\"%1\"): the bar under the map gives the colour of each "
                "percentage, from 0 at its left to 100 at its right, and contour lines run at "
                "%2 %. The lines under the bar say what the colours assume of the new city.",
                {MapLegendTitle(false), ContourList()}),
          Words("%1 (%2) colours the map by the distance part alone (\"%3\").",
                {distance, ShortcutText(ActionShortcut(ActionWord::DistanceOnly)),
                 MapLegendTitle(true)}),
          Words("The readout gives the position under the pointer, or where "
                "a finger taps the ground, and the corruption a city founded there would have, "
                "with its two parts. A note says why no corruption can be shown (an empire "
                "with no capital, say) and how many cities stand beyond the map's size.")},
         MarkerEntries()});
    // The second paragraph relies on the first two of kWorkedOutInputs being the distances along
    // the two diagonals. By its rule, a city 6 tiles from the seat along one diagonal and 4 along
    // the other counts a distance of 6 + 4 / 2 = 8.
    help.push_back(
        {Words("How positions are counted"),
         {Words("A position is two numbers, counted in tiles from the map's north corner "
                "(0, 0): %1, along the north-west/south-east diagonal, grows towards the map's "
                "east corner, and %2, along the north-east/south-west diagonal, grows towards "
                "its west corner. The map's corners are labelled so. Two cities cannot share a "
                "position.",
                {nwse, nesw}),
          Words("A city counts its distance from the nearer seat, the capital or the "
                "Forbidden Palace: %1 and %2 are the tiles between them along each diagonal, "
                "the longer of the two counting in full and the shorter at half.",
                {HeadingOf(FieldOf(kWorkedOutInputs[0]).name),
                 HeadingOf(FieldOf(kWorkedOutInputs[1]).name)})},
         {}});
    // By the rules in these paragraphs, with the capital put at 50, 50, a city three tiles
    // straight east is at 53, 47 and one two tiles straight south is at 52, 52. The order of the
    // arguments matters: with nwse and nesw swapped, the directions given here would name the
    // wrong columns.
    help.push_back(
        {Words("Finding a city's position in the game"),
         {Words("On the game's map the tiles meet along the same two diagonals: the numeric "
                "keypad's 3 and 7 move a unit south-east and north-west, along %1, and 1 and "
                "9 south-west and north-east, along %2.",
                {nwse, nesw}),
          Words("Choose a tile to count from (the capital's, say) and give it a position such "
                "as 50, 50. Each tile a city lies to the south-east of it adds 1 to %1, each "
                "to the north-west takes 1 away; each tile to the south-west adds 1 to %2, "
                "each to the north-east takes 1 away. A tile straight south adds 1 to both; a "
                "tile straight east adds 1 to %1 and takes 1 from %2.",
                {nwse, nesw}),
          Words("Only the differences between positions count, so any tile will do to count "
                "from, as long as no position falls below 0. Or find the spot on this map: "
                "the readout names the position under the pointer, and a city dragged there "
                "takes it.")},
         {}});
    return help;
}

} // namespace planner
