/*
 * Tests the translation layer from the bottom up: plural rules, the reading of a binary gettext
 * catalogue, the choice of a language, and last the coverage of the catalogues built into the
 * program. The catalogue tests parse a fixture file whose path the build passes in as a macro.
 * ChooseLanguage sets a choice for the whole process that Translate and TranslatePlural then read,
 * so tests that change it put English back before they end. The last test walks the dialog
 * templates themselves, so a text added to a window is checked without a change here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "app/data_exchange.h"
#include "res/defaults_dialog.h"
#include "res/varnelle_dialog.h"
#include "translation/built_in_catalogues.h"
#include "translation/message_catalogue.h"
#include "translation/plural_rule.h"
#include "translation/translate.h"

namespace {

// A file that cannot be opened gives an empty vector rather than an error.
std::vector<unsigned char> FixtureBytes() {
    std::ifstream in(VARNELLE_FIXTURE_MO, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PluralRule, GivesTheFormOfEachCount) {
    struct Case {
        const char* rule;
        std::uint64_t n, index;
    };
    // Three forms: 22 takes form 1, as it ends in 2 and 22 % 100 is at least 20; 11 is kept out of
    // form 0 by its own test and ends in form 2, as does 25.
    const char* const kSlavic = "(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && "
                                "(n%100<10 || n%100>=20) ? 1 : 2)";
    // The last row but for "!n" holds rules that cannot be evaluated: they give form 0. "(n > 1"
    // for 3 would give 1 if the missing bracket were overlooked.
    const Case cases[] = {
        {"(n != 1)", 0, 1}, {"(n != 1)", 1, 0}, {"n != 1", 2, 1},  {"(n > 1)", 0, 0},
        {"(n > 1)", 1, 0},  {"(n > 1)", 2, 1},  {"0", 7, 0},       {kSlavic, 1, 0},
        {kSlavic, 3, 1},    {kSlavic, 11, 2},   {kSlavic, 22, 1},  {kSlavic, 25, 2},
        {"n % 0", 3, 0},    {"(n > 1", 3, 0},   {"n ? 1 :", 3, 0}, {"!n", 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PluralIndex(c.rule, c.n), c.index) << c.rule << " for " << c.n;
}

TEST(MessageCatalogue, FindsATextByItsContext) {
    const std::vector<unsigned char> bytes = FixtureBytes();
    ASSERT_FALSE(bytes.empty());
    const MessageCatalogue catalogue(bytes);
    EXPECT_EQ(catalogue.Find("map size", "Small"), "Petite");
    EXPECT_EQ(catalogue.Find("window", "Small"), "Petit");
    EXPECT_EQ(catalogue.Find("dialog", "Small"), std::nullopt);
    // The start of a stored text is no match: the whole text has to agree.
    EXPECT_EQ(catalogue.Find("window", "Smal"), std::nullopt);
    // An empty context does not search the others.
    EXPECT_EQ(catalogue.Find("", "Small"), std::nullopt);
}

TEST(MessageCatalogue, PicksThePluralFormByTheCataloguesRule) {
    const std::vector<unsigned char> bytes = FixtureBytes();
    const MessageCatalogue catalogue(bytes);
    // The lookup names the singular alone and returns all forms in one view, from which PluralForm
    // picks by count.
    const std::optional<std::string_view> forms = catalogue.Find("file", "%1 cell");
    ASSERT_TRUE(forms);
    // French: 0 and 1 take the singular.
    EXPECT_EQ(catalogue.PluralForm(*forms, 0), "%1 cellule");
    EXPECT_EQ(catalogue.PluralForm(*forms, 1), "%1 cellule");
    EXPECT_EQ(catalogue.PluralForm(*forms, 2), "%1 cellules");
}

TEST(MessageCatalogue, ReadsNothingFromBytesThatAreNoCatalogue) {
    std::vector<unsigned char> bytes = FixtureBytes();
    // 27 bytes is one short of the 28-byte header of a .mo file; half the file leaves entries cut
    // off.
    for (std::size_t nCut : {std::size_t{0}, std::size_t{27}, bytes.size() / 2}) {
        const std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + nCut);
        EXPECT_EQ(MessageCatalogue(cut).Find("map size", "Small"), std::nullopt) << nCut;
    }
    // Spoils the magic number, which then fits neither byte order.
    bytes[0] ^= 0xFF;
    EXPECT_EQ(MessageCatalogue(bytes).Find("map size", "Small"), std::nullopt);
}

TEST(ChooseLanguage, TakesTheFirstLanguageSpokenAndStopsAtEnglish) {
    struct Case {
        std::vector<std::string> preferred;
        const char* chosen;
    };
    // Region, encoding and modifier are dropped, and empty or unknown entries passed over.
    // English, C and POSIX end the search, so {"C", "de"} gives English although German is there.
    const Case cases[] = {
        {{}, "en"},
        {{"de-DE", "de"}, "de"},
        {{"fr_CH.UTF-8"}, "fr"},
        {{"de_AT.UTF-8@euro"}, "de"},
        {{"pt_BR", "fr"}, "fr"},
        {{"en-US", "de"}, "en"},
        {{"C", "de"}, "en"},
        {{"POSIX"}, "en"},
        {{"", "fr"}, "fr"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseLanguage(c.preferred), c.chosen) << testing::PrintToString(c.preferred);
    // The last case left French chosen; an empty list brings English back.
    ChooseLanguage({});
}

TEST(ChooseLanguage, EnglishTextsComeBackAsWritten) {
    ChooseLanguage({"de"});
    EXPECT_EQ(Translate("calculator window", "Calculate"), "Berechnen");
    EXPECT_EQ(Translate("calculator window", "no such text"), "no such text");
    // With no entry in the German catalogue, the count still picks between the two English texts.
    EXPECT_EQ(TranslatePlural("calculator window", "one thing", "things", 2), "things");
    ChooseLanguage({"en"});
    EXPECT_EQ(Translate("calculator window", "Calculate"), "Calculate");
    EXPECT_EQ(TranslatePlural("calculator window", "one thing", "things", 1), "one thing");
    EXPECT_EQ(TranslatePlural("calculator window", "one thing", "things", 0), "things");
}

TEST(ChooseLanguage, NamesEachLanguageInItself) {
    const std::vector<std::string_view> languages = AvailableLanguages();
    ASSERT_GE(languages.size(), 3u);
    EXPECT_EQ(languages[0], "en");
    EXPECT_EQ(LanguageName("en"), "English");
    EXPECT_EQ(LanguageName("de"), "Deutsch");
    EXPECT_EQ(LanguageName("fr"), "Français");
}

TEST(LanguagesFromEnvironment, FollowsGettextsRules) {
    struct Case {
        const char *language, *lcAll, *lcMessages, *lang;
        std::vector<std::string> languages;
    };
    // The first of LC_ALL, LC_MESSAGES and LANG that is neither unset nor empty gives the locale,
    // without its encoding. LANGUAGE's entries go before it, empty ones skipped: "fr::de" with
    // de_DE.UTF-8 gives fr, de, de_DE.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, {}},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", {"de_DE"}},
        {"fr:de", nullptr, nullptr, "de_DE.UTF-8", {"fr", "de", "de_DE"}},
        {"fr::de", nullptr, nullptr, "de_DE.UTF-8", {"fr", "de", "de_DE"}},
        // LANGUAGE counts only where the locale is not C.
        {"fr", nullptr, nullptr, "C", {"C"}},
        {"fr", nullptr, nullptr, nullptr, {}},
        {"", "fr_FR.UTF-8", "de_DE", "en_GB", {"fr_FR"}},
        {nullptr, "", "de_CH.UTF-8", "fr_FR", {"de_CH"}},
        {nullptr, nullptr, "", "POSIX", {"POSIX"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguagesFromEnvironment(c.language, c.lcAll, c.lcMessages, c.lang), c.languages)
            << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-") << " "
            << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
}

// Every text the two windows show, with the context they show it in, is in every catalogue
// built in (and so in the template, which the catalogue check holds them to).
TEST(BuiltInCatalogues, HoldEveryTextOfTheWindows) {
    // The prompts belong to no template, so they are added by hand.
    std::vector<std::pair<std::string_view, std::string_view>> shown = {{"prompt", kPromptInteger},
                                                                        {"prompt", kPromptRange}};
    for (const DialogTemplate* pTemplate : {&kVarnelleDialog, &kDefaultsDialog}) {
        shown.emplace_back(pTemplate->context, pTemplate->caption);
        for (const ControlTemplate& control : pTemplate->controls) {
            if (!control.text.empty())
                shown.emplace_back(pTemplate->context, control.text);
            if (!control.accessibleName.empty())
                shown.emplace_back(pTemplate->context, control.accessibleName);
            // Items carry a context of their own, as one word can need two translations: "Small"
            // is "Petite" for a map size and "Petit" elsewhere.
            for (std::string_view item : control.items)
                shown.emplace_back(control.itemContext, item);
        }
        for (const ControlHelp& help : pTemplate->help)
            shown.emplace_back(pTemplate->context, help.text);
    }
    // Without this, an empty list of catalogues would pass with nothing checked.
    ASSERT_GE(BuiltInCatalogues().size(), 2u);
    for (const BuiltInCatalogue& built : BuiltInCatalogues()) {
        const MessageCatalogue catalogue(built.bytes);
        for (const auto& [context, text] : shown)
            EXPECT_TRUE(catalogue.Find(context, text).has_value())
                << built.language << " lacks \"" << text << "\" in \"" << context << "\"";
    }
}

} // namespace
