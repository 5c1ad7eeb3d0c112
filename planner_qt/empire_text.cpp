/*
 * Wraps the planner core's text functions for Qt callers: QString arguments go in as UTF-8
 * std::string, and words come back through ToQString. Nothing is kept between calls.
 */
#include "planner_qt/empire_text.h"

#include "planner/planner_text.h"
#include "qt/qt_text.h"

// The planner core holds the words; the window takes them as Qt's strings.

QString SeatLabel(Seat seat) {
    // Without the planner:: qualifier the name would find this wrapper itself.
    return ToQString(planner::SeatLabel(seat));
}

QString SeatChoice(Seat seat) {
    return ToQString(planner::SeatChoice(seat));
}

QString SeatTitle(Seat seat) {
    return ToQString(planner::SeatTitle(seat));
}

std::optional<Seat> ParseSeat(const QString& text) {
    // The optional passes through untouched, so an unknown word stays distinct from Seat::None.
    return planner::ParseSeat(text.toStdString());
}

QString SeatEditText(Seat seat, const QString& cityName) {
    return ToQString(planner::SeatEditText(seat, cityName.toStdString()));
}

QString CityName(const EmpireEditor& editor, std::size_t nCity) {
    return ToQString(planner::CityName(editor, nCity));
}

QString ProblemText(const EmpireEditor& editor) {
    return ToQString(planner::ProblemText(editor));
}

QString RefusalText(const EmpireEditor& editor, const EditRefusal& refusal,
                    const EmpireCity& wanted) {
    return ToQString(planner::RefusalText(editor, refusal, wanted));
}
