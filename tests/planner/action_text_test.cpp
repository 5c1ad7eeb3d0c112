// The planner's commands as both views take them: each has words and a shortcut no other
// command has, and whether it may be used follows the editor.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "planner/action_text.h"
#include "planner/empire_editor.h"
#include "tests/model/city_at.h"
#include "translation/translate.h"

namespace {

TEST(ActionText, EveryCommandHasWordsAndNoShortcutIsTwoCommands) {
    std::set<std::string_view> shortcuts;
    for (std::size_t i = 0; i < kCommandCount; ++i) {
        const auto action = static_cast<ActionWord>(i);
        EXPECT_FALSE(planner::ActionText(action).empty()) << kActionWords[i].key;
        for (std::string_view shortcut :
             {planner::ActionShortcut(action), planner::OtherActionShortcut(action)}) {
            if (!shortcut.empty()) {
                EXPECT_TRUE(shortcuts.insert(shortcut).second) << shortcut;
            }
        }
    }
    // The keys players know from other programs, and Ctrl+1 and on for the table, the map and
    // the panels in turn.
    EXPECT_EQ(planner::ActionShortcut(ActionWord::Save), "Ctrl+S");
    EXPECT_EQ(planner::ActionShortcut(ActionWord::Undo), "Ctrl+Z");
    EXPECT_EQ(planner::ActionShortcut(ActionWord::Redo), "Ctrl+Shift+Z");
    EXPECT_EQ(planner::OtherActionShortcut(ActionWord::Redo), "Ctrl+Y");
    for (auto go = static_cast<int>(ActionWord::GoTable);
         go <= static_cast<int>(ActionWord::GoNextBuilding); ++go) {
        EXPECT_EQ(planner::ActionShortcut(static_cast<ActionWord>(go)),
                  "Ctrl+" + std::to_string(go - static_cast<int>(ActionWord::GoTable) + 1));
    }
    // What the actions report is no command.
    EXPECT_TRUE(planner::ActionShortcut(ActionWord::Saved).empty());
    EXPECT_FALSE(planner::IsActionEnabled(ActionWord::Saved, EmpireEditor(), kNoCity));
}

// Words that mention a shortcut name its keys as the player's keyboard does.
TEST(ActionText, AShortcutIsWrittenWithTheKeysNamesOfTheLanguage) {
    const struct {
        const char* language;
        std::string_view shortcut;
        std::string shown;
    } cases[] = {
        {"en", "Ctrl+Shift+D", "Ctrl+Shift+D"},
        {"en", "Del", "Del"},
        {"de", "Ctrl+Shift+D", "Strg+Umschalt+D"},
        {"de", "Ctrl++", "Strg++"},
        {"de", "Ctrl+-", "Strg+-"},
        {"de", "Del", "Entf"},
        {"de", "F1", "F1"},
        {"fr", "Ctrl+Shift+Z", "Ctrl+Maj+Z"},
        {"fr", "Del", "Suppr"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(ChooseLanguage({c.language}), c.language);
        EXPECT_EQ(planner::ShortcutText(c.shortcut), c.shown) << c.language;
    }
    ChooseLanguage({});
}

TEST(ActionText, UndoRedoAndTheCityCommandsAreEnabledAsTheEditorChanges) {
    EmpireEditor editor;
    EmpireDocument document;
    document.empire.cities = {City(50, 50, Seat::Capital), City(53, 51)};
    document.notes = {{"Rome", {}}, {"Ostia", {}}};
    editor.SetDocument(document, "two.csv");
    const auto enabled = [&editor](ActionWord action, std::size_t nCity) {
        return planner::IsActionEnabled(action, editor, nCity);
    };
    EXPECT_FALSE(enabled(ActionWord::Undo, 0));
    EXPECT_FALSE(enabled(ActionWord::Redo, 0));
    EXPECT_TRUE(enabled(ActionWord::Save, kNoCity));
    EXPECT_TRUE(enabled(ActionWord::GoWhatIf, kNoCity));
    // Sorting needs cities, not a current one.
    EXPECT_TRUE(enabled(ActionWord::SortWorstFirst, kNoCity));
    EmpireEditor empty;
    empty.SetDocument(EmpireDocument(), "none.csv");
    EXPECT_FALSE(planner::IsActionEnabled(ActionWord::SortWorstFirst, empty, kNoCity));
    for (ActionWord onCity :
         {ActionWord::DeleteCity, ActionWord::DuplicateCity, ActionWord::OpenInCalculator}) {
        EXPECT_TRUE(enabled(onCity, 1));
        EXPECT_FALSE(enabled(onCity, kNoCity));
        EXPECT_FALSE(enabled(onCity, 2)); // past the cities
    }

    editor.DeleteCities("Delete Ostia", {1});
    EXPECT_TRUE(enabled(ActionWord::Undo, 0));
    EXPECT_FALSE(enabled(ActionWord::Redo, 0));
    EXPECT_FALSE(enabled(ActionWord::DeleteCity, 1)); // Ostia is gone
    editor.History().Undo();
    EXPECT_FALSE(enabled(ActionWord::Undo, 0));
    EXPECT_TRUE(enabled(ActionWord::Redo, 0));
    EXPECT_TRUE(enabled(ActionWord::DeleteCity, 1));
}

} // namespace
