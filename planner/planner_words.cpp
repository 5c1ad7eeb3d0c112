#include "planner/planner_words.h"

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

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> texts) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool bPlace = pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
                            pattern[i + 1] <= '9';
        const std::size_t nText = bPlace ? static_cast<std::size_t>(pattern[i + 1] - '1') : 0;
        if (bPlace && nText < texts.size()) {
            out.append(texts.begin()[nText]);
            ++i;
        } else {
            out.push_back(pattern[i]);
        }
    }
    return out;
}

std::string Words(const char* pattern, std::initializer_list<std::string_view> texts) {
    return Fill(Words(pattern), texts);
}
