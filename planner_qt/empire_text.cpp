/*
 * Fetches the core's words about the empire and hands them on as Qt strings.
 */
#include "planner_qt/empire_text.h"

#include "planner/planner_text.h"
#include "qt/qt_text.h"

QString CityName(const EmpireEditor& editor, std::size_t nCity) {
    return ToQString(planner::CityName(editor, nCity));
}

QString ProblemText(const EmpireEditor& editor) {
    return ToQString(planner::ProblemText(editor));
}
