/*
 * Keeps the window's English texts in a table indexed by WindowWord and translates the chosen one
 * at the moment it is asked for. The table and the enum must therefore stay in the same order.
 */
#include "planner/window_words.h"

#include <array>
#include <cstddef>

#include "planner/planner_words.h"

namespace {

// In the order of WindowWord.
constexpr std::array kWindowWords = {
    PLANNER_WORDS("&File"),
    PLANNER_WORDS("Open &Recent"),
    PLANNER_WORDS("&%1 %2"),
    PLANNER_WORDS("&Edit"),
    PLANNER_WORDS("&View"),
    PLANNER_WORDS("&Help"),
    PLANNER_WORDS("Main"),
    PLANNER_WORDS("Untitled"),
    PLANNER_WORDS("%1[*] - Varnelle Empire Planner"),
    PLANNER_WORDS("Unsaved Changes"),
    PLANNER_WORDS("The empire has changes that are not saved. Save them first?"),
    PLANNER_WORDS("Open Empire"),
    PLANNER_WORDS("Empire files (*.csv);;All files (*)"),
    PLANNER_WORDS("Save Empire As"),
    PLANNER_WORDS("Save Empire"),
    PLANNER_WORDS("It has no cities to hold the settings: opened again, it has the defaults."),
    PLANNER_WORDS("It has no capital yet: varnelle-calc refuses it until a city is the capital."),
    PLANNER_WORDS("Export Map"),
    PLANNER_WORDS("PNG pictures (*.png)"),
    PLANNER_WORDS("The map was not exported to %1: %2"),
    PLANNER_WORDS("Exported the map to %1"),
    PLANNER_WORDS("Sample empire"),
    PLANNER_WORDS("About the Varnelle Empire Planner"),
    PLANNER_WORDS("<p><b>Varnelle Empire Planner</b> %1</p><p>Plans an empire's cities on the "
                  "map and shows the corruption of each, of any new city, and of the choices a "
                  "player weighs: a Forbidden Palace site, a government, more buildings.</p>"),
    PLANNER_WORDS("Varnelle Empire Planner"),
    PLANNER_WORDS("Plans an empire's cities and their corruption on the map."),
    PLANNER_WORDS("An empire file to open."),
};
// Catches an entry missing from the table or one too many, but not two that are swapped. A word
// added after FileArgument has to take its place here.
static_assert(kWindowWords.size() == static_cast<std::size_t>(WindowWord::FileArgument) + 1);

} // namespace

// No texts are filled in, so the places survive: Title has the value 8 and gives the ninth entry,
// with its %1 and [*] intact.
std::string WindowText(WindowWord word) {
    return Words(kWindowWords[static_cast<std::size_t>(word)]);
}
