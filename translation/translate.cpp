/*
 * Keeps the process's chosen language and answers text lookups in it. ChooseLanguage sets
 * g_pChosen, from a list such as LanguagesFromEnvironment makes; Translate, TranslatePlural and
 * TranslationsOf then read that catalogue through ChosenCatalogue, and the first two fall back to
 * the English they were given. What they return are views into the catalogue's bytes or the
 * caller's own text, so a caller must keep its text alive as long as the result. The state is
 * plain globals without a lock.
 */
#include "translation/translate.h"

#include <algorithm>
#include <optional>

#include "translation/built_in_catalogues.h"
#include "translation/message_catalogue.h"

namespace {

constexpr std::string_view kEnglish = "en";

// The catalogue in use for the rest of the run, or none for English: process-wide, as the
// player's language is.
const BuiltInCatalogue* g_pChosen = nullptr;

const MessageCatalogue& ChosenCatalogue() {
    static const BuiltInCatalogue* pRead = nullptr;
    static MessageCatalogue catalogue({});
    // Parsed again only after the choice has changed. Callers test g_pChosen for null first,
    // because a change back to null would be dereferenced here.
    if (pRead != g_pChosen) {
        pRead = g_pChosen;
        catalogue = MessageCatalogue(g_pChosen->bytes);
    }
    return catalogue;
}

const BuiltInCatalogue* CatalogueOf(std::string_view code) {
    for (const BuiltInCatalogue& catalogue : BuiltInCatalogues())
        if (catalogue.language == code)
            return &catalogue;
    return nullptr;
}

// "de_DE.UTF-8@euro" as "de_DE"; "de-DE" as "de_DE".
std::string LocaleName(std::string_view preference) {
    std::string name(preference.substr(0, preference.find_first_of(".@")));
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

} // namespace

std::string_view Translate(std::string_view context, std::string_view text) {
    if (g_pChosen == nullptr)
        return text;
    const std::optional<std::string_view> found = ChosenCatalogue().Find(context, text);
    // An empty translation counts as missing, so the player sees English rather than a blank.
    return found && !found->empty() ? *found : text;
}

std::string_view TranslatePlural(std::string_view context, std::string_view singular,
                                 std::string_view plural, std::uint64_t nCount) {
    if (g_pChosen != nullptr) {
        const MessageCatalogue& catalogue = ChosenCatalogue();
        // The singular alone is the key; the catalogue's own rule then picks the form.
        const std::optional<std::string_view> forms = catalogue.Find(context, singular);
        if (forms && !forms->empty())
            return catalogue.PluralForm(*forms, nCount);
    }
    return MarkedPlural(context, singular, plural, nCount);
}

std::string FilledIn(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string filled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An index into values, or values.size() for "no placeholder here". "%2 of %1" with "5"
        // and "3" gives "3 of 5"; "%3" with two values stays as written. Inserted values are not
        // scanned, so a "%1" inside one is left alone.
        const std::size_t nValue =
            i + 1 < text.size() && text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9'
                ? static_cast<std::size_t>(text[i + 1] - '1')
                : values.size();
        if (nValue < values.size()) {
            filled.append(values.begin()[nValue]);
            ++i;
        } else {
            filled.push_back(text[i]);
        }
    }
    return filled;
}

std::vector<std::pair<std::string_view, std::string_view>>
TranslationsOf(std::string_view context) {
    if (g_pChosen == nullptr)
        return {};
    return ChosenCatalogue().TextsOf(context);
}

std::string_view ChooseLanguage(const std::vector<std::string>& preferred) {
    // Cleared first, so that a list without a match ends in English and not in the previous
    // choice.
    g_pChosen = nullptr;
    for (const std::string& preference : preferred) {
        const std::string name = LocaleName(preference);
        const std::string language = name.substr(0, name.find('_'));
        if (name.empty())
            continue;
        // LocaleName has already cut the encoding, so "C.UTF-8" stops here too, as does "en_GB"
        // through its language part.
        if (name == "C" || name == "POSIX" || language == kEnglish)
            break;
        // "pt_BR" is tried whole before "pt"; "de_AT" without a catalogue of its own falls to
        // "de".
        const BuiltInCatalogue* pFound = CatalogueOf(name);
        if (pFound == nullptr)
            pFound = CatalogueOf(language);
        if (pFound != nullptr) {
            g_pChosen = pFound;
            break;
        }
    }
    return CurrentLanguage();
}

std::string_view CurrentLanguage() {
    return g_pChosen != nullptr ? g_pChosen->language : kEnglish;
}

std::vector<std::string_view> AvailableLanguages() {
    std::vector<std::string_view> codes{kEnglish};
    for (const BuiltInCatalogue& catalogue : BuiltInCatalogues())
        codes.push_back(catalogue.language);
    return codes;
}

std::string_view LanguageName(std::string_view code) {
    // Each catalogue names its language as the translation of the source language's name.
    constexpr std::string_view kOwnName = Marked("language name", "English");
    const BuiltInCatalogue* pCatalogue = CatalogueOf(code);
    // "en" has no need of a catalogue and ends here; so does a code that none is built in for.
    if (pCatalogue == nullptr)
        return kOwnName;
    // The temporary catalogue may go, since the name is a view into the built-in bytes and not
    // into the object.
    const std::optional<std::string_view> name =
        MessageCatalogue(pCatalogue->bytes).Find("language name", kOwnName);
    return name && !name->empty() ? *name : code;
}

std::vector<std::string> LanguagesFromEnvironment(const char* language, const char* lcAll,
                                                  const char* lcMessages, const char* lang) {
    const auto set = [](const char* value) { return value != nullptr && *value != '\0'; };
    // An empty value counts as unset, so LC_ALL="" lets LC_MESSAGES decide.
    const char* locale = set(lcAll) ? lcAll : set(lcMessages) ? lcMessages : lang;
    // With no locale set, LANGUAGE is ignored as well.
    if (!set(locale))
        return {};
    const std::string name = LocaleName(locale);
    if (name == "C" || name == "POSIX")
        return {name};
    std::vector<std::string> languages;
    if (set(language)) {
        std::string_view list(language);
        // LANGUAGE="de::fr" with LANG="pt_BR.UTF-8" gives "de", "fr", "pt_BR": empty items are
        // dropped and the locale comes last. The items keep their spelling here, as ChooseLanguage
        // normalises them itself.
        while (!list.empty()) {
            const std::size_t nColon = list.find(':');
            if (list.substr(0, nColon) != "")
                languages.emplace_back(list.substr(0, nColon));
            list.remove_prefix(nColon == std::string_view::npos ? list.size() : nColon + 1);
        }
    }
    languages.push_back(name);
    return languages;
}
