#pragma once

#include "model/corruption_record.h"

class QWidget;

// Opens the calculator's own window, modally over pParent, filled with a city's record.
void OpenCalculator(QWidget* pParent, const CCorruptionRecord& record);
