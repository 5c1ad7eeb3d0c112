#include "files/summary_words.h"

#include "files/message_text.h"
#include "translation/translate.h"

std::string_view SharedWorstWords(std::size_t nOthers) {
    // English says "and 1 more" as it says "and 2 more"; a catalogue has a form for each.
    return MarkedPlural("summary", "%1 and %2 more at %3", "%1 and %2 more at %3", nOthers);
}

std::string_view TranslatedSharedWorstWords(std::size_t nOthers) {
    return TranslatePlural(kSummaryContext, SharedWorstWords(1), SharedWorstWords(2), nOthers);
}

std::string SharedWorstText(std::string_view city, std::size_t nOthers, int nTotal) {
    return FilledIn(SharedWorstWords(nOthers),
                    {city, std::to_string(nOthers), std::to_string(nTotal) + " %"});
}
