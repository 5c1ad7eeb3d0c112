#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Every word a player sees goes through these, in the player's language. English is the
// source language: a text the chosen catalogue lacks, or any text while no catalogue is
// chosen, comes back as it was written. Each text carries a context (where it is shown, or
// what it names), so that one English word can take two translations. The extraction step
// (scripts/extract_messages.sh) finds the texts by these names.

// Marks a text of a table where it is written; whoever shows it passes the same context to
// Translate. It gives the English text back as it is.
constexpr std::string_view Marked(std::string_view context, std::string_view text) {
    static_cast<void>(context);
    return text;
}

// Marks a text's two English forms where they are written, as Marked marks one: whoever shows
// it passes the same context and forms to TranslatePlural. It gives English's form for nCount
// back (singular for 1, plural for anything else).
constexpr std::string_view MarkedPlural(std::string_view context, std::string_view singular,
                                        std::string_view plural, std::uint64_t nCount) {
    static_cast<void>(context);
    return nCount == 1 ? singular : plural;
}

// The text in the chosen language.
std::string_view Translate(std::string_view context, std::string_view text);

// The form for nCount in the chosen language, by the plural rule of its catalogue (English's
// as MarkedPlural gives it).
std::string_view TranslatePlural(std::string_view context, std::string_view singular,
                                 std::string_view plural, std::uint64_t nCount);

// The text with %1 to %9 replaced by the values in turn (a % before anything else stays as
// it is): how a translated message takes its numbers and names, wherever the language puts
// them.
std::string FilledIn(std::string_view text, std::initializer_list<std::string_view> values);

// Every text of a context that the chosen language translates, with its translation: what a
// page's script looks its words up in.
std::vector<std::pair<std::string_view, std::string_view>> TranslationsOf(std::string_view context);

// Chooses the first language of the list that a catalogue is built in for ("de-DE",
// "fr_CH.UTF-8" and "de" alike, a region's catalogue before its language's). English, "C"
// or "POSIX" on the way stops the search at the source language, as does an empty list.
// Returns the code of the catalogue chosen, or "en".
std::string_view ChooseLanguage(const std::vector<std::string>& preferred);

// The language now in use: "en", or the code of a built-in catalogue.
std::string_view CurrentLanguage();

// Every language the program speaks, "en" first, then the catalogues built in.
std::vector<std::string_view> AvailableLanguages();

// A language's name in itself ("Deutsch"), for a list where the player picks one.
std::string_view LanguageName(std::string_view code);

// The languages to try, by gettext's rules, from the values of LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG (nullptr where unset): the locale is the first of LC_ALL, LC_MESSAGES
// and LANG that is set and not empty; "C" or "POSIX" there means English whatever LANGUAGE
// says, and otherwise LANGUAGE's colon-separated list comes first.
std::vector<std::string> LanguagesFromEnvironment(const char* language, const char* lcAll,
                                                  const char* lcMessages, const char* lang);
