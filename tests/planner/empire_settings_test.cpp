// The empire's settings panel as the window and the page both show it: its rows in order with
// their labels, ranges and tips, an edit of each kind of row and its refusal, what Undo calls
// it, and Set Defaults applied as one edit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/default_presets.h"
#include "planner/empire_settings.h"
#include "planner/panel_actions.h"
#include "planner/panel_text.h"
#include "translation/translate.h"

namespace {

using planner::FindSettingRow;
using planner::kSettingRows;

// Drives the settings rows through an EmpireEditor: typed text goes in through EditSetting, comes
// back through SettingText, and the editor's history shows whether an edit was recorded. Row looks
// a row up by its column name and dereferences the result unchecked, so it must be given a column
// that exists; FindSettingRow gives null for an unknown one. Each test makes its own editors, so
// edits do not carry over between tests. The chosen language does outlive an editor, so the test
// that changes it ends by resetting it.
const planner::SettingRow& Row(std::string_view column) {
    return *FindSettingRow(column);
}

// The & in a label marks its access key, and the name drops both that and the closing colon: "Map
// heigh&t:" gives "Map height". Rows are compared by place, so a row added to or moved in
// kSettingRows needs the same change here.
TEST(EmpireSettingsTest, ListsTheRowsInOrderWithTheCalculatorsLabelsAndTheFieldsRanges) {
    const struct {
        std::string_view column;
        std::string label;
        std::string name;
        FieldKind kind;
        FieldRange range;
        std::string tip;
    } expected[] = {
        {"level", "Corruption &level:", "Corruption level", FieldKind::Level, kLevelRange,
         "The government's corruption level (level)"},
        {"map_width",
         "Map &width:",
         "Map width",
         FieldKind::Number,
         {1, 1000},
         "The map's width in tiles, 1 to 1000 (map_width)"},
        {"map_height",
         "Map heigh&t:",
         "Map height",
         FieldKind::Number,
         {1, 1000},
         "The map's height in tiles, 1 to 1000 (map_height)"},
        {"optimal",
         "&Optimal cities:",
         "Optimal cities",
         FieldKind::Number,
         {1, 1000},
         "The optimal number of cities, 1 to 1000 (optimal)"},
        {"multip",
         "% &Multip:",
         "% Multip",
         FieldKind::Number,
         {1, 100},
         "The percentage applied to the optimal number of cities, 1 to 100 (multip)"},
        {"commercial", "Comme&rcial Civ", "Commercial Civ", FieldKind::Flag, kFlagRange,
         "The empire is commercial: more cities before corruption grows (commercial)"},
    };
    // The loop indexes both lists with the same i, so a difference in size has to stop the test
    // before it reads past the end of expected.
    ASSERT_EQ(kSettingRows.size(), std::size(expected));
    for (std::size_t i = 0; i < kSettingRows.size(); ++i) {
        const planner::SettingRow& row = kSettingRows[i];
        SCOPED_TRACE(expected[i].column);
        EXPECT_EQ(planner::SettingColumn(row), expected[i].column);
        EXPECT_EQ(planner::SettingLabel(row), expected[i].label);
        EXPECT_EQ(planner::SettingName(row), expected[i].name);
        EXPECT_EQ(planner::SettingKind(row), expected[i].kind);
        EXPECT_EQ(planner::SettingRange(row).nMin, expected[i].range.nMin);
        EXPECT_EQ(planner::SettingRange(row).nMax, expected[i].range.nMax);
        EXPECT_EQ(planner::SettingTip(row), expected[i].tip);
        // Compares addresses, not contents: the lookup by member must give back this very element.
        // Two rows sharing a member would fail here for one of them.
        EXPECT_EQ(FindSettingRow(row.member), &row);
    }
    // Column names match exactly: "Multip" differs from the column "multip" only in its capital
    // and finds nothing.
    EXPECT_EQ(FindSettingRow("Multip"), nullptr);
    EXPECT_EQ(FindSettingRow("buildings"), nullptr);
}

// The parts share one editor and build on each other: the first edit leaves multip at 70, which
// the repeated edit and the refusals below rely on. EditSetting returns nullopt when it accepts
// the text and the reason when it refuses.
TEST(EmpireSettingsTest, EditsARowNamedInUndoAndRefusesWhatItsFieldRefuses) {
    EmpireEditor editor;
    const CCorruptionRecord before = editor.GetEmpire().settings;
    EXPECT_EQ(planner::SettingText(before, Row("multip")), "85");
    EXPECT_EQ(planner::SettingText(before, Row("level")), "Rampant");

    // Spaces round a number are dropped, a level's name is read in any case, and a level typed as
    // a number is shown by its name, so "3" reads back as Minimal.
    const struct {
        std::string_view column;
        std::string_view typed;
        std::string shown;
        std::string undo;
    } edits[] = {
        {"multip", " 70 ", "70", "Change % Multip"},
        {"level", "nuisance", "Nuisance", "Change Corruption level"},
        {"level", "3", "Minimal", "Change Corruption level"},
        {"commercial", "1", "1", "Change Commercial Civ"},
        {"map_width", "1000", "1000", "Change Map width"},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.column);
        // Counted afresh for each edit, so every one must add its own undo step. The two edits of
        // level in a row must not join into one.
        const std::size_t nDone = editor.History().UndoCount();
        EXPECT_EQ(planner::EditSetting(editor, Row(edit.column), edit.typed), std::nullopt);
        EXPECT_EQ(planner::SettingText(editor.GetEmpire().settings, Row(edit.column)), edit.shown);
        EXPECT_EQ(editor.History().UndoText(), edit.undo);
        EXPECT_EQ(editor.History().UndoCount(), nDone + 1);
    }
    // The value it holds already is no edit.
    const std::size_t nDone = editor.History().UndoCount();
    EXPECT_EQ(planner::EditSetting(editor, Row("multip"), "70"), std::nullopt);
    // An edit that changes nothing also returns nullopt, so only the unchanged count tells that no
    // undo step was added.
    EXPECT_EQ(editor.History().UndoCount(), nDone);

    // Each refusal is how the message must begin. For multip, 0 lies just below the range 1 to 100
    // and 200 above it, and the message quotes the 70 that is kept. An empty entry is refused too,
    // not read as zero.
    const struct {
        std::string_view column;
        std::string_view typed;
        std::string refusal;
    } refused[] = {
        {"multip", "200", "% Multip: 200 is not between 1 and 100; it stays \"70\""},
        {"multip", "0", "% Multip: 0 is not between 1 and 100; it stays \"70\""},
        {"commercial", "2", "Commercial Civ: "},
        {"level", "Awful", "Corruption level: "},
        {"optimal", "", "Optimal cities: "},
    };
    // Compared as a whole record after the loop, so a refused edit that changed some other setting
    // would show up as well.
    const CCorruptionRecord kept = editor.GetEmpire().settings;
    for (const auto& refusal : refused) {
        SCOPED_TRACE(refusal.typed);
        const std::optional<std::string> why =
            planner::EditSetting(editor, Row(refusal.column), refusal.typed);
        ASSERT_TRUE(why.has_value());
        EXPECT_TRUE(why->starts_with(refusal.refusal)) << *why;
        EXPECT_EQ(editor.History().UndoCount(), nDone);
    }
    EXPECT_EQ(editor.GetEmpire().settings, kept);
}

// The level is shown and typed by its name in the player's language, in any case, and still
// read by the English name a file holds and by its number; the empire keeps the number. The
// setting is named without its label's colon, and without the space French sets before it.
TEST(EmpireSettingsTest, ShowsAndReadsALevelByItsNameInThePlayersLanguage) {
    // The entries in capitals carry their accented letter in capitals too, so the matching has to
    // fold case beyond ASCII.
    const struct {
        const char* language;
        std::string name;                    // the setting's, without the label's colon
        std::string shown;                   // level 1
        std::vector<std::string_view> typed; // each reads level 2
        std::string listed;                  // what a refusal names
        std::string stays;                   // and what it keeps
    } cases[] = {
        {"de",
         "Korruptionsstufe",
         "Problematisch",
         {"L\u00e4stig", "L\u00c4STIG", "nuisance", "2"},
         "Grassierend, Problematisch, L\u00e4stig, Minimal, Kommunal, Katastrophal",
         "es bleibt \"Grassierend\""},
        {"fr",
         "Niveau de corruption",
         "Probl\u00e9matique",
         {"g\u00eanante", "G\u00caNANTE", "Nuisance", " 2 "},
         "End\u00e9mique, Probl\u00e9matique, G\u00eanante, Minimale, Communale, "
         "Catastrophique",
         "reste \"End\u00e9mique\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Every text below depends on the language, so the case stops here if the one asked for
        // was not taken.
        ASSERT_EQ(ChooseLanguage({c.language}), c.language);
        EXPECT_EQ(planner::SettingName(Row("level")), c.name);
        EXPECT_EQ(planner::LevelNames()[1], c.shown);
        for (std::string_view typed : c.typed) {
            EmpireEditor editor;
            EXPECT_EQ(planner::EditSetting(editor, Row("level"), typed), std::nullopt) << typed;
            EXPECT_EQ(editor.GetEmpire().settings.m_nGovCorruption, Nuisance) << typed;
            // Level 1 is set by number so that the read-back tests the shown name alone:
            // Problematisch in German.
            EXPECT_EQ(planner::EditSetting(editor, Row("level"), "1"), std::nullopt);
            EXPECT_EQ(planner::SettingText(editor.GetEmpire().settings, Row("level")), c.shown);
        }
        // A new editor still holds level 0, which is the name the refusal must say it keeps. The
        // editors in the loop above end on level 1.
        EmpireEditor editor;
        const std::optional<std::string> why = planner::EditSetting(editor, Row("level"), "Awful");
        ASSERT_TRUE(why.has_value());
        // The names are searched for as one string, so their order from level 0 to level 5 is
        // checked too, while the words round them are left open.
        EXPECT_NE(why->find(c.listed), std::string::npos) << *why;
        EXPECT_NE(why->find(c.stays), std::string::npos) << *why;
    }
    // Without this, tests that run later in the same process would still have the last case's
    // French.
    ChooseLanguage({});
}

TEST(EmpireSettingsTest, AppliesSetDefaultsAsOneEditAndRefusesAChoiceOffItsList) {
    EmpireEditor editor;
    const CCorruptionRecord before = editor.GetEmpire().settings;
    // Only nMap is set and the rest keep their initial choices, which the empty braces below show
    // to be accepted, so the 99 alone causes the refusal.
    EXPECT_FALSE(planner::ApplyDefaults(editor, {.nMap = 99}));
    EXPECT_EQ(editor.GetEmpire().settings, before);
    EXPECT_FALSE(editor.History().CanUndo());
    ASSERT_TRUE(planner::ApplyDefaults(editor, {}));
    // One step however many settings the defaults change, so a single Undo takes the whole choice
    // back.
    EXPECT_EQ(editor.History().UndoCount(), 1u);
    EXPECT_EQ(editor.History().UndoText(), planner::SettingsEditText());
}

} // namespace
