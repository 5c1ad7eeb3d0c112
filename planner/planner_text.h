#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/empire.h"
#include "planner/empire_editor.h"

// The empire in the planner's words, once for the window and the page: the seats' names, a
// city's name in a message, what keeps an empire from being worked out, and why an edit was
// refused.

// A name of megabytes is the file's business: a message or a label shows at most this many
// characters of it, then an ellipsis.
inline constexpr std::size_t kMaxShownName = 64;
// A tip holds more, so that any name a player typed is seen whole where its cell cuts it.
inline constexpr std::size_t kMaxTipName = 1000;

// In a namespace of its own: the Qt window wraps each of these as a QString of the same name.
namespace planner {

// The seat as the table's cell shows it: "Capital", "Palace", or empty.
std::string SeatLabel(Seat seat);
// The seat as the list to choose it from names it: "(none)" for no seat.
std::string SeatChoice(Seat seat);
// The seat in full, for a tip: "Forbidden Palace"; empty for no seat.
std::string SeatTitle(Seat seat);
// Whether two words are the same but for the case of their letters (ASCII and the accented
// Latin-1 ones, "CITÉ" and "cité"); an empty word is no word.
bool SameWord(std::string_view a, std::string_view b);
// The seat a typed word names (the file's words and the shown ones, in any case, blanks
// around it ignored); an empty word is no seat, and a word that is none of them gives nothing.
std::optional<Seat> ParseSeat(std::string_view text);
// What Undo calls giving the city the seat.
std::string SeatEditText(Seat seat, std::string_view cityName);
// Why a typed word was not taken for a seat.
std::string SeatRefusalText(std::string_view typed);
// The tip of a city's worked-out cell: the city whose seat it is worked out from.
std::string SeatTipText(std::string_view seatName);

// The names of new cities: a new empire's one city, a city added ("City 3"), and a copy of
// a city ("Genua (copy)").
std::string NewCapitalName();
std::string NewCityName(std::size_t nNumber);
std::string CopyName(std::string_view cityName);
// What Undo calls adding, duplicating and deleting cities (founding one on the map is
// MapFoundText, map_text.h); the cities are in the empire. Adding has the Add City
// command's verb: "Add City 16".
std::string AddCityEditText(std::string_view cityName);
std::string DuplicateEditText(std::string_view cityName);
std::string DeleteEditText(const EmpireEditor& editor, const std::vector<std::size_t>& cities);

// The name's first nMax characters (UTF-8), with an ellipsis when it has more.
std::string ShortName(std::string_view name, std::size_t nMax = kMaxShownName);
// A name as every view shows it (a table's cell, a label on the map, a title, a tip): cut
// short, then made visible (see VisibleText), so that no direction mark or invisible
// character changes how it or the text beside it reads. Editing starts from the name itself.
std::string ShownName(std::string_view name);
// The name for the tip of a place that shows it cut short: written out as ShownName writes
// it, and cut only past kMaxTipName characters.
std::string WholeName(std::string_view name);
// The city as messages name it: its name as shown (ShownName), or where it stands when it
// has none.
std::string CityName(const EmpireEditor& editor, std::size_t nCity);
// What keeps the empire from being worked out or sound; empty when nothing.
std::string ProblemText(const EmpireEditor& editor);
// Why a file is not even read: it is larger than kMaxEmpireFileSize.
std::string TooLargeText();
// What opening a file reports, with the encoding it was read in where that is not UTF-8:
// "Opened empire.csv (read as Windows-1252)".
std::string OpenedText(std::string_view shownName, const FileDialect& dialect);
// Why a path is neither read nor written: what is there is a folder, a device or a pipe.
std::string NotAnOrdinaryFileText();
// Why the empire was not saved to the path, and what is on disk there now: the file as it
// was, or none.
std::string NotSavedText(std::string_view path, std::string_view why, bool bFileStays);
// Why an edit of the city was refused, without the city's own name.
std::string RefusalText(const EmpireEditor& editor, const EditRefusal& refusal,
                        const EmpireCity& wanted);

} // namespace planner
