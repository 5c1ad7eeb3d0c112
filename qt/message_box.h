#pragma once

#include <string_view>

class QWidget;

// A modal warning box with one OK button over pOwner, titled like every message of the
// program: with the program file's name. Returns once the user has dismissed it.
void ShowWarning(QWidget* pOwner, std::string_view text);
