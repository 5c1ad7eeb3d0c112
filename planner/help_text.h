#pragma once

#include <string>
#include <vector>

// The planner's help, once for the window's Help and the page's help panel: what each column
// of the table means, how to read the map's colours and markers, how positions are counted
// and how to find a city's position on the game's own map. Every text is plain: a view shows
// it as written.

// A term and what it means: a column and its description, a marker and what it stands for.
struct HelpEntry {
    std::string term;
    std::string text;
};

// A part of the help: its heading, its paragraphs, then its terms.
struct HelpSection {
    std::string title;
    std::vector<std::string> paragraphs;
    std::vector<HelpEntry> entries;
};

namespace planner {

// The help's title, as its window and its panel are headed.
std::string HelpTitle();
// The button that closes the panel or the window.
std::string HelpCloseText();
// Every part of the help, in the order it is read.
std::vector<HelpSection> PlannerHelp();

} // namespace planner
