#include "files/summary_words.h"

#include "files/message_text.h"
#include "translation/translate.h"

std::string_view SharedWorstWords(std::size_t nOthers) {
    return nOthers == 1 ? Marked("summary", "%1 and 1 more at %3")
                        : Marked("summary", "%1 and %2 more at %3");
}

std::string SharedWorstText(std::string_view city, std::size_t nOthers, int nTotal) {
    return FilledIn(SharedWorstWords(nOthers),
                    {city, std::to_string(nOthers), std::to_string(nTotal) + " %"});
}
