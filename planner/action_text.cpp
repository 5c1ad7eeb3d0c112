#include "planner/action_text.h"

#include <algorithm>
#include <array>

#include "planner/empire_editor.h"
#include "translation/translate.h"

namespace planner {

namespace {

const ActionWords& Find(ActionWord action) {
    return kActionWords[static_cast<std::size_t>(action)];
}

// The keys whose names a keyboard of another language writes in its own words.
constexpr std::array<std::string_view, 3> kKeyNames = {
    Marked("key", "Ctrl"), Marked("key", "Shift"), Marked("key", "Del")};

std::string_view KeyText(std::string_view key) {
    for (std::string_view name : kKeyNames) {
        if (key == name)
            return Translate("key", name);
    }
    return key;
}

} // namespace

// The table is in the order of the enum, so that an action is found by its place.
static_assert([] {
    for (std::size_t i = 0; i < kActionWords.size(); ++i) {
        if (static_cast<std::size_t>(kActionWords[i].action) != i)
            return false;
    }
    return true;
}());

std::string ActionText(ActionWord action) {
    return Words(Find(action).words);
}

std::string ActionText(ActionWord action, std::initializer_list<std::string_view> texts) {
    return Words(Find(action).words, texts);
}

std::string ActionTip(ActionWord action) {
    const char* tip = Find(action).tip;
    return tip != nullptr ? Words(tip) : std::string();
}

std::string_view ActionShortcut(ActionWord action) {
    return Find(action).shortcut;
}

std::string_view OtherActionShortcut(ActionWord action) {
    return Find(action).otherShortcut;
}

std::string ShortcutText(std::string_view shortcut) {
    std::string text;
    // Each key up to a +; a + at the very end is the key itself ("Ctrl++").
    while (!shortcut.empty()) {
        std::size_t nPlus = shortcut.find('+', 1);
        if (nPlus == std::string_view::npos)
            nPlus = shortcut.size();
        text.append(KeyText(shortcut.substr(0, nPlus)));
        if (nPlus < shortcut.size())
            text.push_back('+');
        shortcut.remove_prefix(std::min(nPlus + 1, shortcut.size()));
    }
    return text;
}

bool IsActionEnabled(ActionWord action, const EmpireEditor& editor, std::size_t nCity) {
    switch (action) {
    case ActionWord::Undo:
        return editor.History().CanUndo();
    case ActionWord::Redo:
        return editor.History().CanRedo();
    // A command on the current city needs one.
    case ActionWord::DuplicateCity:
    case ActionWord::DeleteCity:
    case ActionWord::OpenInCalculator:
        return nCity < editor.CityCount();
    case ActionWord::SortWorstFirst:
        return editor.CityCount() > 0;
    default:
        return static_cast<std::size_t>(action) < kCommandCount;
    }
}

} // namespace planner
