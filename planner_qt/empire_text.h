#pragma once

#include <QString>
#include <cstddef>

#include "planner/empire_editor.h"

// The core's words of the empire that the window's code works on as Qt's strings (to cut a
// name to fit, to test for nothing to say); the rest it takes from planner/planner_text.h.

// The city's name as the views show it (see ShownName), or where it stands when it has none.
QString CityName(const EmpireEditor& editor, std::size_t nCity);
// What keeps the empire from being worked out or sound, in words; empty when nothing.
QString ProblemText(const EmpireEditor& editor);
