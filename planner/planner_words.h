#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "files/message_text.h"

// Every word the planner shows (in the window and on the page) is written once, in the core,
// and passes through Words on its way out, which looks it up in the chosen language's
// catalogue under the context "planner" (translation/translate.h). Words with places to fill
// take %1 to %9, filled by FilledIn after they are translated.

// Words in a core source, marked so that the extraction (scripts/extract_messages.sh) finds
// them, as it finds the texts passed to Words, WordsOrEmpty, WordsPlural and WordsIn.
#define PLANNER_WORDS(words) words

using WordsTranslator = std::string (*)(const char* words);

// Sets a translator for the process in place of the catalogue, for tests; nullptr goes back
// to the catalogue.
void SetWordsTranslator(WordsTranslator translator);

// The words in the chosen language.
std::string Words(const char* words);

// Words, or nothing for a place in a table that has none: an empty text is not looked up.
std::string WordsOrEmpty(const char* words);

// Words(pattern) filled with the texts.
std::string Words(const char* pattern, std::initializer_list<std::string_view> texts);

// The form of the words for nCount in the chosen language, by its catalogue's plural rule
// (English: singular for 1), filled with the texts. Wherever a count decides the words they
// come through here, since a language may take another form than English for 0 or for 2.
std::string WordsPlural(const char* singular, const char* plural, std::uint64_t nCount,
                        std::initializer_list<std::string_view> texts);

// Words under a context of their own, for an English text that stands for two things the
// planner's other words would put alike ("planner position" for "%1, %2" as a position, where
// the same words elsewhere join a list).
std::string WordsIn(const char* context, const char* words);
std::string WordsIn(const char* context, const char* pattern,
                    std::initializer_list<std::string_view> texts);
