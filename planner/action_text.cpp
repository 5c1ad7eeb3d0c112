#include "planner/action_text.h"

namespace planner {

// The table is in the order of the enum, so that an action is found by its place.
static_assert([] {
    for (std::size_t i = 0; i < kActionWords.size(); ++i) {
        if (static_cast<std::size_t>(kActionWords[i].action) != i)
            return false;
    }
    return true;
}());

std::string ActionText(ActionWord action) {
    return Words(kActionWords[static_cast<std::size_t>(action)].words);
}

std::string ActionText(ActionWord action, std::initializer_list<std::string_view> texts) {
    return Words(kActionWords[static_cast<std::size_t>(action)].words, texts);
}

} // namespace planner
