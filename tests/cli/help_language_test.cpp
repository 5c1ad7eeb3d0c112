// varnelle-calc in the language gettext's rules choose from the environment: its help and
// its messages, with the same options, columns and exit statuses in every language.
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
    Environment(const char* language, const char* lcAll, const char* lcMessages, const char* lang) {
        Set("LANGUAGE", language);
        Set("LC_ALL", lcAll);
        Set("LC_MESSAGES", lcMessages);
        Set("LANG", lang);
    }
    ~Environment() {
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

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
        const Environment environment(c.language, c.lcAll, c.lcMessages, c.lang);
        const ProgramRun run = RunCalc({"--bogus"});
        EXPECT_EQ(run.nStatus, 2);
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
        const Environment environment(nullptr, nullptr, nullptr, c.lang);
        const ProgramRun run = RunCalc({"--csv"}, c.csv);
        EXPECT_EQ(run.nStatus, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.lang << ": " << run.err;
    }
}

// Each language's help fits 80 columns (counted in characters) and still names every option
// and column, as the option is spelt.
TEST(CalcLanguage, HelpInEachLanguageFitsAndNamesEveryOption) {
    const std::string english = RunCalc({"--help"}).out;
    for (const char* lang : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
        const Environment environment(nullptr, nullptr, nullptr, lang);
        const std::string help = RunCalc({"--help"}).out;
        EXPECT_NE(help, english) << lang;
        std::size_t nLine = 1;
        for (std::size_t nStart = 0; nStart < help.size(); ++nLine) {
            const std::size_t nEnd = help.find('\n', nStart);
            EXPECT_LE(CodePoints(help.substr(nStart, nEnd - nStart)), kHelpWidth)
                << lang << " line " << nLine << ": " << help.substr(nStart, nEnd - nStart);
            nStart = nEnd + 1;
        }
        std::string words = help;
        std::replace(words.begin(), words.end(), '\n', ' ');
        for (const CityField& field : kCityFields) {
            EXPECT_NE(words.find(std::string(field.column)), std::string::npos)
                << lang << ": " << field.column;
            if (!field.option.empty()) {
                EXPECT_NE(words.find(std::string(field.option)), std::string::npos)
                    << lang << ": " << field.option;
            }
        }
        for (const char* option : {"--empire", "--fp-sites", "--next-building", "--governments",
                                   "--summary", "--what-if", "--csv", "--json", "--version"})
            EXPECT_NE(words.find(option), std::string::npos) << lang << ": " << option;
    }
}

} // namespace
