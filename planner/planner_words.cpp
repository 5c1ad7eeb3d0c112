/*
 * Turns the planner's English words into the chosen language, through the catalogue or a
 * replacement function held in one global for the process. The overloads that take texts translate
 * the pattern first and fill its places afterwards. The lookup thus sees "%1 city", not "3 city".
 */
#include "planner/planner_words.h"
#include "translation/translate.h"

namespace {

WordsTranslator g_translator = nullptr;

// The context of the planner's words in the catalogue.
constexpr std::string_view kContext = "planner";

} // namespace

void SetWordsTranslator(WordsTranslator translator) {
    g_translator = translator;
}

std::string Words(const char* words) {
    return g_translator ? g_translator(words) : std::string(Translate(kContext, words));
}

std::string WordsOrEmpty(const char* words) {
    return *words == '\0' ? std::string() : Words(words);
}

std::string Words(const char* pattern, std::initializer_list<std::string_view> texts) {
    return FilledIn(Words(pattern), texts);
}

std::string WordsPlural(const char* singular, const char* plural, std::uint64_t nCount,
                        std::initializer_list<std::string_view> texts) {
    // The translator takes one string, so MarkedPlural makes one from both forms and the count;
    // the temporary that holds it lasts until the call returns.
    if (g_translator)
        return FilledIn(
            g_translator(std::string(MarkedPlural(kContext, singular, plural, nCount)).c_str()),
            texts);
    return FilledIn(TranslatePlural(kContext, singular, plural, nCount), texts);
}

std::string WordsIn(const char* context, const char* words) {
    return g_translator ? g_translator(words) : std::string(Translate(context, words));
}

std::string WordsIn(const char* context, const char* pattern,
                    std::initializer_list<std::string_view> texts) {
    return FilledIn(WordsIn(context, pattern), texts);
}
