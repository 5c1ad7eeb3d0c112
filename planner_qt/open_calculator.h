#pragma once

#include <QString>

#include "model/corruption_record.h"

class QWidget;

// Opens the calculator's own window on a city's record, its title naming the city. It is a
// window of its own: the planner goes on taking the player's input while it is open, and it
// closes with the planner. Returns the window, or nullptr where none could be made.
QWidget* OpenCalculator(QWidget* pPlanner, const CCorruptionRecord& record,
                        const QString& cityName);
