// varnelle-calc in the language gettext's rules choose from the environment: its help, its
// messages and its text reports, with the same options, columns, exit statuses and data (CSV
// and JSON, byte for byte) in every language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_line.h"
#include "files/city_fields.h"
#include "tests/cli/run_program.h"

namespace {

// The locale variables for one run, each restored afterwards; nullptr unsets one.
class Environment {
public:
    // All four variables are set or unset on every construction, so none of them keeps a value
    // from the shell the tests were started in: an LC_ALL left over from there would outrank the
    // LANG a case is about.
    Environment(const char* language, const char* lcAll, const char* lcMessages, const char* lang) {
        Set("LANGUAGE", language);
        Set("LC_ALL", lcAll);
        Set("LC_MESSAGES", lcMessages);
        Set("LANG", lang);
    }
    // Puts every saved variable back and tells one that was unset from one that was empty: the
    // first is removed again, the second gets its empty value. Each name is saved once, so the
    // order of restoring does not matter.
    ~Environment() {
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    // A copy would hold the same saved values and restore them a second time at its own end,
    // perhaps in the middle of a later case's settings.
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    // Saves the present value before changing it. The text getenv points to belongs to the
    // environment and may be overwritten by setenv, so it is copied into a string first.
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // The value each variable had at construction; nullopt means it was not set at all.
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// Counts every byte except UTF-8 continuation bytes, those whose top two bits are 10. For é, the
// bytes C3 A9, the first gives C3 & C0 = C0 and counts, the second A9 & C0 = 80 and does not, so
// two bytes make one character. A plain size() would find translated lines longer than a terminal
// shows them.
std::size_t CodePoints(std::string_view text) {
    std::size_t nCount = 0;
    for (const char ch : text)
        nCount += (static_cast<unsigned char>(ch) & 0xC0) != 0x80 ? 1 : 0;
    return nCount;
}

TEST(CalcLanguage, MessagesFollowGettextsRules) {
    struct Case {
        const char *language, *lcAll, *lcMessages, *lang;
        const char* message;
    };
    // LC_ALL outranks LC_MESSAGES, which outranks LANG: de_AT, fr_FR and en_GB together give
    // German, and fr_CA over de_DE gives French. LANGUAGE goes before all three, taking French
    // from fr:de against a German LANG, but it counts for nothing when the locale itself is C, so
    // de with LANG=C stays English.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "unbekannte Option --bogus"},
        {nullptr, nullptr, nullptr, "fr_FR.UTF-8", "option inconnue --bogus"},
        {nullptr, nullptr, nullptr, nullptr, "unknown option --bogus"},
        {nullptr, nullptr, nullptr, "C.UTF-8", "unknown option --bogus"},
        {"fr:de", nullptr, nullptr, "de_DE.UTF-8", "option inconnue --bogus"},
        {"de", nullptr, nullptr, "C", "unknown option --bogus"},
        {nullptr, "de_AT.UTF-8", "fr_FR.UTF-8", "en_GB.UTF-8", "unbekannte Option --bogus"},
        {nullptr, nullptr, "fr_CA.UTF-8", "de_DE.UTF-8", "option inconnue --bogus"},
        {nullptr, "C", nullptr, "de_DE.UTF-8", "unknown option --bogus"},
    };
    for (const Case& c : cases) {
        // The object needs its name: an unnamed temporary would be destroyed at the end of this
        // statement, and the variables restored before RunCalc starts. It lives to the end of the
        // loop's body, so each case begins from the original environment.
        const Environment environment(c.language, c.lcAll, c.lcMessages, c.lang);
        const ProgramRun run = RunCalc({"--bogus"});
        EXPECT_EQ(run.nStatus, 2);
        // Searches instead of comparing, since standard error also holds the program's name and
        // the hint to --help. The failure message shows - for a variable the case left unset.
        EXPECT_NE(run.err.find(c.message), std::string::npos)
            << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-") << " "
            << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-") << ": "
            << run.err;
    }
}

// A file's faults in the player's words, where they are and with the language's plural forms.
TEST(CalcLanguage, FileFaultsAreSaidWithTheLanguagesPlurals) {
    struct Case {
        const char* lang;
        const char* csv;
        const char* message;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "level,buildings\nRampant,2,3\n",
         "Zeile 2: 3 Zellen, aber die Kopfzeile nennt 2 Spalten"},
        {"de_DE.UTF-8", "level,buildings,optimal\nRampant\n",
         "Zeile 2: 1 Zelle, aber die Kopfzeile nennt 3 Spalten"},
        {"fr_FR.UTF-8", "level,buildings\nRampant\n",
         "ligne 2\u00a0: 1 cellule, mais l'en-t\u00eate nomme 2 colonnes"},
        {"fr_FR.UTF-8", "level\nRampant,2\n",
         "ligne 2\u00a0: 2 cellules, mais l'en-t\u00eate nomme 1 colonne"},
        {"de_DE.UTF-8", "level\nheavy\n", "Zeile 2, Spalte level: \"heavy\" ist keine Stufe"},
        {"C", "level\nheavy\n", "line 2, column level: \"heavy\" is not a level"},
    };
    for (const Case& c : cases) {
        // LANG decides here because the other three are unset; any of them could go before it.
        const Environment environment(nullptr, nullptr, nullptr, c.lang);
        const ProgramRun run = RunCalc({"--csv"}, c.csv);
        EXPECT_EQ(run.nStatus, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.lang << ": " << run.err;
    }
}

// A small empire for the reports' plural forms and decimals: two cities share the worst
// total (one more), a shield is lost, and the cities to build in have 0 and 1 buildings.
constexpr const char* kSmallEmpire = "pos_nwse,pos_nesw,seat,buildings,shields,trade\n"
                                     "10,10,capital,0,4,4\n"
                                     "90,90,,1,2,1\n"
                                     "90,94,,0,1,0\n"
                                     "20,14,,0,1,1\n";
// The capital alone, with every building it can take: the reports' answers for no site.
constexpr const char* kCapitalOnly = "pos_nwse,pos_nesw,seat,buildings\n10,10,capital,100\n";

// The text reports in German and French, word for word: the catalogue's words with their
// plural forms, the levels' names, the decimal comma, positions kept apart from a decimal
// and columns as wide as the language's names.
TEST(CalcLanguage, ReportsAreWrittenInTheLanguage) {
    struct Case {
        const char* lang;
        std::vector<std::string> args;
        const char* input;
        const char* out;
    };
    // The small empire's totals are 3, 95 and 95, which leaves 46 for the last city: the sum is
    // 239 and the mean 239 / 4 = 59.75. Catastrophic counts 100 for each of the four cities, hence
    // 400. The level column is the longest name plus two blanks: Problematisch has 13 letters, so
    // the numbers start after 15 characters, and Catastrophique has 14, so after 16. Padding is
    // counted in characters, or the two bytes of ä in Lästig would pull its number one place to
    // the left.
    const Case cases[] = {
        {"de_DE.UTF-8",
         {"--empire", "--summary", "--next-building", "2"},
         kSmallEmpire,
         "Städte 4, Summe der Gesamtwerte 239, mittlerer Gesamtwert 59,75 %\n"
         "schlechteste: Zeile 3 bei 90, 90 und 1 weitere bei 95 %\n"
         "pro Runde durch Korruption verloren: 1 Schild, 0 Handel\n"
         "ein weiteres Anti-Korruptions-Gebäude, nach den Schilden und dem Handel, die es pro "
         "Runde spart:\n"
         "  Zeile 2 bei 10, 10 mit 0 Gebäuden: gesamt 3 % auf 1 %, spart 0\n"
         "  Zeile 3 bei 90, 90 mit 1 Gebäude: gesamt 95 % auf 95 %, spart 0\n"},
        {"fr_FR.UTF-8",
         {"--empire", "--summary", "--next-building", "2"},
         kSmallEmpire,
         "villes 4, somme des totaux 239, total moyen 59,75 %\n"
         "pire\u00a0: ligne 3 en 90, 90 et 1 autre à 95 %\n"
         "perdu à la corruption chaque tour\u00a0: 1 bouclier, 0 commerce\n"
         "un bâtiment anti-corruption de plus, selon les boucliers et le commerce qu'il épargne "
         "par tour\u00a0:\n"
         "  ligne 2 en 10, 10 avec 0 bâtiment\u00a0: total de 3 % à 1 %, épargne 0\n"
         "  ligne 3 en 90, 90 avec 1 bâtiment\u00a0: total de 95 % à 95 %, épargne 0\n"},
        {"de_DE.UTF-8",
         {"--empire", "--governments", "--fp-sites", "1"},
         kSmallEmpire,
         "Stufe          Summe der Gesamtwerte\n"
         "Grassierend    239\n"
         "Problematisch  223\n"
         "Lästig         223\n"
         "Minimal        213\n"
         "Kommunal       113\n"
         "Katastrophal   400\n"
         "Summe der Gesamtwerte jetzt 239, ohne Verbotene Stadt 239\n"
         "beste Orte für die Verbotene Stadt:\n"
         "  Zeile 4 bei 90, 94: 71\n"},
        {"fr_FR.UTF-8",
         {"--empire", "--governments", "--fp-sites", "1"},
         kSmallEmpire,
         "niveau          somme des totaux\n"
         "Endémique       239\n"
         "Problématique   223\n"
         "Gênante         223\n"
         "Minimale        213\n"
         "Communale       113\n"
         "Catastrophique  400\n"
         "somme des totaux maintenant 239, sans Cité Interdite 239\n"
         "meilleurs sites pour la Cité Interdite\u00a0:\n"
         "  ligne 4 en 90, 94\u00a0: 71\n"},
        {"de_DE.UTF-8",
         {"--empire", "--fp-sites", "1", "--next-building", "1"},
         kCapitalOnly,
         "Summe der Gesamtwerte jetzt 0, ohne Verbotene Stadt 0\n"
         "kein Ort für die Verbotene Stadt: die Hauptstadt ist die einzige Stadt\n"
         "keine Stadt kann ein weiteres Anti-Korruptions-Gebäude bekommen: jede hat schon 100\n"},
        {"fr_FR.UTF-8",
         {"--empire", "--fp-sites", "1", "--next-building", "1"},
         kCapitalOnly,
         "somme des totaux maintenant 0, sans Cité Interdite 0\n"
         "aucun site pour la Cité Interdite\u00a0: la capitale est la seule ville\n"
         "aucune ville ne peut recevoir un autre bâtiment anti-corruption\u00a0: chacune en a "
         "déjà 100\n"},
    };
    for (const Case& c : cases) {
        const Environment environment(nullptr, nullptr, nullptr, c.lang);
        const ProgramRun run = RunCalc(c.args, c.input);
        // args[0] is --empire in every case, so the message names the report by args[1]; a case
        // added here needs at least two arguments.
        EXPECT_EQ(run.nStatus, 0) << c.lang << " " << c.args[1] << ": " << run.err;
        // The whole output is compared, so an extra line or a lost blank fails as surely as a
        // wrong word.
        EXPECT_EQ(run.out, c.out) << c.lang << " " << c.args[1];
    }
}

// The what-if's table: its words and the level column widened for the longest name, the
// other columns where they stand in English.
TEST(CalcLanguage, WhatIfTableIsWrittenInTheLanguage) {
    // Each head ends with the row for Rampant, although the run asks for level 5. Grassierend has
    // 11 letters and is padded to 15, Endémique has 9 and is padded to 16; from there each column
    // starts 14 characters after the one before it, in both languages.
    const struct {
        const char* lang;
        const char* head;
    } cases[] = {
        {"de_DE.UTF-8", "Gesamt/Distanz/Städte (%) mit 0 bis 3 weiteren Gebäuden\n"
                        "ohne die Verbotene Stadt:\n"
                        "               +0            +1            +2            +3\n"
                        "Grassierend    0/0/0         0/0/0         0/0/0         0/0/0\n"},
        {"fr_FR.UTF-8", "total/distance/villes (%) avec 0 à 3 bâtiments de plus\n"
                        "sans la Cité Interdite\u00a0:\n"
                        "                +0            +1            +2            +3\n"
                        "Endémique       0/0/0         0/0/0         0/0/0         0/0/0\n"},
    };
    for (const auto& c : cases) {
        const Environment environment(nullptr, nullptr, nullptr, c.lang);
        const ProgramRun run = RunCalc({"--what-if", "--level", "5", "--buildings", "2"});
        EXPECT_EQ(run.nStatus, 0) << c.lang;
        // Only as many bytes as the head has are compared, which leaves the rows after it open.
        // substr from 0 stops at the end of a shorter output, so too little text fails the
        // comparison and does not throw.
        EXPECT_EQ(run.out.substr(0, std::string_view(c.head).size()), c.head) << c.lang;
    }
}

// What the program writes as data (the CSV of an empire or of cities, every JSON report) is
// the same bytes in every language: levels by their English names, decimals with a point.
TEST(CalcLanguage, DataIsTheSameInEveryLanguage) {
    // The path is joined by the compiler from adjacent literals, so VARNELLE_SOURCE_DIR must be
    // defined as a string literal.
    const std::string sample = VARNELLE_SOURCE_DIR "/planner_qt/sample-empire.csv";
    const struct {
        std::vector<std::string> args;
        const char* input;
    } cases[] = {
        {{"--empire", sample}, ""},
        {{"--empire", sample, "--json", "--summary", "--governments", "--fp-sites", "3",
          "--next-building", "3"},
         ""},
        {{"--empire"}, kSmallEmpire},
        {{"--empire", "--json", "--summary", "--next-building", "3"}, kSmallEmpire},
        {{"--csv"}, "level,buildings,dist_nwse\nNuisance,1,12\nCatastrophic,0,3\n"},
        {{"--what-if", "--json", "--level", "Minimal"}, ""},
        {{"--dist", "4,2", "--json"}, ""},
    };
    for (const auto& c : cases) {
        // The lambda ends the English environment as soon as the reference run is done: the result
        // is returned, then the variables are restored, all before the loop below sets German or
        // French.
        const ProgramRun english = [&] {
            const Environment environment(nullptr, nullptr, nullptr, "C.UTF-8");
            return RunCalc(c.args, c.input);
        }();
        // ASSERT leaves the test here, because comparisons with a failed reference run would mean
        // nothing.
        ASSERT_EQ(english.nStatus, 0) << c.args[0] << ": " << english.err;
        // Two empty outputs would be equal, so the reference must hold some text.
        ASSERT_FALSE(english.out.empty()) << c.args[0];
        for (const char* lang : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
            const Environment environment(nullptr, nullptr, nullptr, lang);
            const ProgramRun run = RunCalc(c.args, c.input);
            EXPECT_EQ(run.nStatus, 0) << lang << " " << c.args[0];
            EXPECT_EQ(run.out, english.out) << lang << " " << c.args[0];
        }
    }
}

// Each language's help fits 80 columns (counted in characters) and still names every option
// and column, as the option is spelt.
TEST(CalcLanguage, HelpInEachLanguageFitsAndNamesEveryOption) {
    const std::string english = RunCalc({"--help"}).out;
    for (const char* lang : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
        const Environment environment(nullptr, nullptr, nullptr, lang);
        const std::string help = RunCalc({"--help"}).out;
        // A help left untranslated could satisfy every check below, so the text must also differ
        // from the one read before the language was set.
        EXPECT_NE(help, english) << lang;
        std::size_t nLine = 1;
        // nEnd is the index of the line break, so nEnd - nStart is the line's length without it
        // and an empty line has length 0. After the final line break nStart equals help.size() and
        // the loop ends.
        for (std::size_t nStart = 0; nStart < help.size(); ++nLine) {
            const std::size_t nEnd = help.find('\n', nStart);
            EXPECT_LE(CodePoints(help.substr(nStart, nEnd - nStart)), kHelpWidth)
                << lang << " line " << nLine << ": " << help.substr(nStart, nEnd - nStart);
            nStart = nEnd + 1;
        }
        std::string words = help;
        std::replace(words.begin(), words.end(), '\n', ' ');
        // The names come from the shared table, so a field added there is looked for here without
        // a change to this test.
        for (const CityField& field : kCityFields) {
            EXPECT_NE(words.find(std::string(field.column)), std::string::npos)
                << lang << ": " << field.column;
            // A search for an empty option would succeed at position 0 and prove nothing, so a
            // field without one is passed over.
            if (!field.option.empty()) {
                EXPECT_NE(words.find(std::string(field.option)), std::string::npos)
                    << lang << ": " << field.option;
            }
        }
        // These are listed by hand: a new option of this kind is checked only once it is added
        // here.
        for (const char* option : {"--empire", "--fp-sites", "--next-building", "--governments",
                                   "--summary", "--what-if", "--csv", "--json", "--version"})
            EXPECT_NE(words.find(option), std::string::npos) << lang << ": " << option;
    }
}

} // namespace
