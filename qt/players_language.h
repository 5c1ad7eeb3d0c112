#pragma once

// Speaks the player's language from here on: the desktop's own choice (QLocale::uiLanguages,
// which follows LANGUAGE, LC_ALL, LC_MESSAGES and LANG), for the program's words and for Qt's
// own buttons and dialogs. Call it once the application object exists.
void UsePlayersLanguage();
