#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "files/message_text.h"

// Every word the planner shows (in the window and on the page) is written once, in the core,
// and passes through Words on its way out, so that a view with translations can put in its
// own: the Qt planner sets a translator that asks Qt's, the page keeps the words as written.
// Words with places to fill take %1 to %9, filled by Fill (files/message_text.h) after they
// are translated.

// Words in a core source, marked so that a translation tool can find them.
#define PLANNER_WORDS(words) words

using WordsTranslator = std::string (*)(const char* words);

// Sets the translator for the process; nullptr keeps the words as written.
void SetWordsTranslator(WordsTranslator translator);

// The words, translated where a translator is set.
std::string Words(const char* words);

// Words, or nothing for a place in a table that has none: an empty text is not looked up.
std::string WordsOrEmpty(const char* words);

// Words(pattern) filled with the texts.
std::string Words(const char* pattern, std::initializer_list<std::string_view> texts);
