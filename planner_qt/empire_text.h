#pragma once

#include <QString>
#include <cstddef>
#include <optional>

#include "model/empire.h"
#include "planner/empire_editor.h"

// The empire in the planner's words, in one place for the table, the map and the panels:
// the seats' names, a city's name, what keeps an empire from being worked out, and why an
// edit was refused.

// The seat as the table's cell shows it: "Capital", "Palace", or empty.
QString SeatLabel(Seat seat);
// The seat as the list to choose it from names it: "(none)" for no seat.
QString SeatChoice(Seat seat);
// The seat in full, for a tip: "Forbidden Palace".
QString SeatTitle(Seat seat);
// The seat a typed word names (the file's words and the shown ones, in any case); an empty
// word is no seat, and a word that is none of them gives nothing.
std::optional<Seat> ParseSeat(const QString& text);
// What Undo calls giving the city the seat.
QString SeatEditText(Seat seat, const QString& cityName);

// The city's name as the views show it (see ShownName), or where it stands when it has none.
QString CityName(const EmpireEditor& editor, std::size_t nCity);
// What keeps the empire from being worked out or sound, in words; empty when nothing.
QString ProblemText(const EmpireEditor& editor);
// Why an edit of the city was refused, without the city's own name.
QString RefusalText(const EmpireEditor& editor, const EditRefusal& refusal,
                    const EmpireCity& wanted);
