#include "planner/planner_words.h"
#include "translation/translate.h"

namespace {

WordsTranslator g_translator = nullptr;

} // namespace

void SetWordsTranslator(WordsTranslator translator) {
    g_translator = translator;
}

std::string Words(const char* words) {
    return g_translator ? g_translator(words) : std::string(words);
}

std::string WordsOrEmpty(const char* words) {
    return *words == '\0' ? std::string() : Words(words);
}

std::string Words(const char* pattern, std::initializer_list<std::string_view> texts) {
    return FilledIn(Words(pattern), texts);
}
