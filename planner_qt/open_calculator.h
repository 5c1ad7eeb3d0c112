#pragma once

#include <QString>

#include "model/corruption_record.h"

class QWidget;

// Opens the calculator's own window, modally over pParent, filled with a city's record; its
// title names the city.
void OpenCalculator(QWidget* pParent, const CCorruptionRecord& record, const QString& cityName);
