/*
 * Picks the plural form by nOthers, then fills it; the total is %3 even without %2.
 */
#include "files/summary_words.h"

#include "translation/translate.h"

std::string SharedWorstText(std::string_view city, std::size_t nOthers, std::string_view total) {
    return FilledIn(
        TranslatePlural("summary", "%1 and 1 more at %3", "%1 and %2 more at %3", nOthers),
        {city, std::to_string(nOthers), total});
}
