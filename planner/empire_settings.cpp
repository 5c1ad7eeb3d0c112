/*
 * Turns the settings record into the words and values a panel shows, and typed text back into an
 * edit of that record. A row's column name, kind and range are looked up in the record's field
 * table through its member pointer, so they have no second copy here. EditSetting is the way in
 * for changes: it trims and parses the text, compares the result with the current value and hands
 * the editor a whole settings record. A refusal comes back as text and leaves the empire
 * untouched.
 */
#include "planner/empire_settings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "files/city_fields.h"
#include "files/csv_header.h"
#include "files/message_text.h"
#include "model/empire.h"
#include "planner/number_text.h"
#include "planner/panel_text.h"
#include "planner/planner_text.h"
#include "planner/planner_words.h"

namespace planner {

namespace {

// A level as the player types it: its shown name in any case, or what a file may hold (the
// English name or the number).
bool ParseTypedLevel(const CityField& field, std::string_view text, int& nValue) {
    // Shown names are tried first, and a name's place in the list is its value: a match at index 2
    // gives 2. Text that matches none goes on to the parser for file values.
    const std::vector<std::string> names = LevelNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (SameWord(text, names[i])) {
            nValue = static_cast<int>(i);
            return true;
        }
    }
    return ParseFieldValue(field, text, nValue);
}

std::string DescribeRefusedTyping(const CityField& field, std::string_view text) {
    if (field.kind != FieldKind::Level)
        return DescribeRefusedValue(field, text);
    return DescribeRefusedLevel(
        text, ListedWords(LevelNames(), ", ", [](const std::string& name) { return name; }));
}

} // namespace

// The panel holds the settings the empire sets once for all its cities, in some order.
static_assert([] {
    // Exactly one row for each empire-wide input, together with equal sizes, rules out a row that
    // is missing, repeated or extra; the build stops when the two lists drift apart.
    for (int CCorruptionRecord::*member : kEmpireWideInputs) {
        if (std::count_if(kSettingRows.begin(), kSettingRows.end(),
                          [member](const SettingRow& row) { return row.member == member; }) != 1)
            return false;
    }
    return kSettingRows.size() == kEmpireWideInputs.size();
}());

const SettingRow* FindSettingRow(std::string_view column) {
    for (const SettingRow& row : kSettingRows) {
        if (SettingColumn(row) == column)
            return &row;
    }
    return nullptr;
}

const SettingRow* FindSettingRow(int CCorruptionRecord::*member) {
    for (const SettingRow& row : kSettingRows) {
        if (row.member == member)
            return &row;
    }
    return nullptr;
}

std::string_view SettingColumn(const SettingRow& row) {
    return FieldOf(row.member).name;
}

FieldKind SettingKind(const SettingRow& row) {
    return FieldOf(row.member).kind;
}

FieldRange SettingRange(const SettingRow& row) {
    return FieldOf(row.member).range;
}

std::string SettingLabel(const SettingRow& row) {
    return Words(row.label);
}

std::string SettingName(const SettingRow& row) {
    std::string name = WithoutMnemonic(SettingLabel(row));
    // French sets a space before the colon; the name ends before both.
    if (name.ends_with(':'))
        name.pop_back();
    // Blanks can only be stripped once the colon is gone, as until then they are not at the end.
    while (name.ends_with(' '))
        name.pop_back();
    return name;
}

std::string SettingTip(const SettingRow& row) {
    const FieldRange range = SettingRange(row);
    return Words("%1 (%2)", {Words(row.tip, {NumberText(range.nMin), NumberText(range.nMax)}),
                             SettingColumn(row)});
}

std::string SettingText(const CCorruptionRecord& settings, const SettingRow& row) {
    const int nValue = settings.*row.member;
    // A level outside kLevelRange is not looked up by name but shown as its number.
    if (SettingKind(row) == FieldKind::Level && kLevelRange.Contains(nValue))
        return LevelName(nValue);
    return NumberText(nValue);
}

std::string SettingEditWords(const SettingRow& row) {
    return Words("Change %1", {SettingName(row)});
}

std::optional<std::string> EditSetting(EmpireEditor& editor, const SettingRow& row,
                                       std::string_view text) {
    const CityField& field = *FindFieldByColumn(SettingColumn(row));
    const std::string_view typed = TrimmedBlanks(text);
    CCorruptionRecord settings = editor.GetEmpire().settings;
    int nValue = 0;
    const bool bRead = field.kind == FieldKind::Level ? ParseTypedLevel(field, typed, nValue)
                                                      : ParseFieldValue(field, typed, nValue);
    if (!bRead)
        return Words("%1: %2; it stays %3", {SettingName(row), DescribeRefusedTyping(field, typed),
                                             ShownValue(SettingText(settings, row))});
    // Typing the value already held, whether as a level's name or its number, succeeds without
    // adding an Undo step.
    if (settings.*row.member == nValue)
        return std::nullopt;
    settings.*row.member = nValue;
    editor.EditSettings(SettingEditWords(row), settings);
    return std::nullopt;
}

} // namespace planner
