#include <emscripten/val.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/empire_file.h"
#include "files/empire_reader.h"
#include "files/json_text.h"
#include "files/message_text.h"
#include "model/corruption_record.h"
#include "planner/action_text.h"
#include "planner/empire_settings.h"
#include "planner/help_text.h"
#include "planner/panel_text.h"
#include "planner/planner_text.h"
#include "planner/planner_words.h"
#include "planner_web/page_instance.h"
#include "planner_web/script_calls.h"
#include "translation/translate.h"

// The page's own calls (planner_web/script_calls.h): each action of the player goes to the
// one empire of the page, and the script then asks for the table anew. What is more than one
// value (the table, the texts) comes as JSON text, which the script reads with one
// JSON.parse: much cheaper for a page just opened than an object built a field at a time.

using emscripten::val;

namespace page_calls {

EmpirePage& Page() {
    return ThePage();
}

std::string UseLanguages(const std::string& languages) {
    std::vector<std::string> preferred;
    for (std::size_t nStart = 0; nStart < languages.size();) {
        const std::size_t nEnd = std::min(languages.find('\n', nStart), languages.size());
        preferred.push_back(languages.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    std::string chosen(ChooseLanguage(preferred));
    // The list's label is the calculator page's, so both pages name it alike.
    chosen.append("\n").append(Translate("page", "Language"));
    for (std::string_view code : AvailableLanguages())
        chosen.append("\n").append(code).append("\t").append(LanguageName(code));
    return chosen;
}

std::string Texts() {
    JsonText texts;
    texts.BeginObject();
    for (const PageText& text : PageTexts())
        texts.Field(text.key, Words(text.text));
    // The words the window's actions have too, without the mnemonic the page has no use for.
    for (const ActionWords& action : kActionWords)
        texts.Field(action.key, planner::WithoutMnemonic(Words(action.words)));
    // The seats as the table's list offers them: each by its word in the file, which is the
    // cell's value, and its name in the core's words.
    texts.Key("seats").BeginArray();
    for (const Seat seat : {Seat::None, Seat::Capital, Seat::ForbiddenPalace}) {
        texts.BeginObject()
            .Field("value", SeatText(seat))
            .Field("text", seat == Seat::ForbiddenPalace ? planner::SeatTitle(seat)
                                                         : planner::SeatChoice(seat))
            .EndObject();
    }
    texts.EndArray();
    // The settings under the title the window's panel has.
    texts.Field("settings", planner::SettingsTitle()).EndObject();
    return texts.Text();
}

// The page's words for a key of Texts, with no mnemonic; empty for a key it has none for.
std::string PageWords(std::string_view key) {
    for (const PageText& text : PageTexts()) {
        if (text.key == key)
            return Words(text.text);
    }
    for (const ActionWords& action : kActionWords) {
        if (action.key == key)
            return planner::WithoutMnemonic(Words(action.words));
    }
    return {};
}

// What the script says of a file it read or wrote itself, filled in here as every other text
// is: the file's name made visible, then why (the browser's reason) where it failed.
std::string FileText(const std::string& key, const std::string& fileName, const std::string& why) {
    return FilledIn(PageWords(key), {VisibleText(fileName), why});
}

// A kind of cell by the name the script knows it by.
std::string_view KindName(CellKind kind) {
    switch (kind) {
    case CellKind::Text:
        return "text";
    case CellKind::Number:
        return "number";
    case CellKind::Seat:
        return "seat";
    case CellKind::Flag:
        return "flag";
    case CellKind::Result:
        return "result";
    case CellKind::Level:
        break;
    }
    return "level";
}

std::string Table() {
    const EmpirePage& page = Page();
    const EmpireEditor& editor = page.Editor();
    const std::vector<PageColumn> columns = page.Columns();
    JsonText table;
    table.BeginObject().Key("settings").BeginArray();
    // The settings' rows as the core has them, named as the window names them without its
    // mnemonics; each row's kind as the table's cells have it.
    for (const planner::SettingRow& row : planner::kSettingRows) {
        const FieldKind kind = planner::SettingKind(row);
        const CellKind cellKind = kind == FieldKind::Level  ? CellKind::Level
                                  : kind == FieldKind::Flag ? CellKind::Flag
                                                            : CellKind::Number;
        table.BeginObject()
            .Field("column", planner::SettingColumn(row))
            .Field("heading", planner::SettingName(row))
            .Field("tip", planner::SettingTip(row))
            .Field("kind", KindName(cellKind))
            .Field("value", planner::SettingText(editor.GetEmpire().settings, row))
            .EndObject();
    }
    table.EndArray().Key("columns").BeginArray();
    for (const PageColumn& column : columns) {
        // The tip is what the column holds, in full, for the heading's title; empty for none.
        table.BeginObject()
            .Field("column", column.column)
            .Field("heading", Words(std::string(column.heading).c_str()))
            .Field("kind", KindName(column.kind))
            .Field("tip",
                   column.tip.empty() ? std::string() : Words(std::string(column.tip).c_str()))
            .EndObject();
    }
    // The rows in the order of the sort, each naming its city; the sort's column and its
    // order by the names a heading's aria-sort takes.
    const planner::CitySort sort = page.Sort();
    table.EndArray()
        .Field("sortColumn", sort.pColumn == nullptr ? std::string_view() : sort.pColumn->column)
        .Field("sortOrder",
               sort.order == planner::SortOrder::Ascending ? "ascending" : "descending")
        .Key("rows")
        .BeginArray();
    const std::vector<long long> lines = page.CityLines();
    // Translators: the tip of the button on a city's row that deletes it; "Delete %1" in the
    // context "planner" names the edit after Undo and Redo.
    const std::string deleting = WordsIn("planner button", "Delete %1");
    for (const std::size_t nCity : page.Table().SortedCities(sort)) {
        // The name's cell shows it as every view does; its box opens on the name itself
        // ("edit"), and the city's texts (its delete button's, its cells' labels) name it as
        // messages do.
        const std::string name = page.CityName(nCity);
        table.BeginObject()
            .Field("city", static_cast<double>(nCity))
            .Field("line", static_cast<double>(lines[nCity]))
            .Field("name", name)
            .Field("deleting", FilledIn(deleting, {name}))
            .Field("edit", editor.Notes(nCity).name)
            .Field("whole", planner::WholeName(editor.Notes(nCity).name))
            .Key("cells")
            .BeginArray();
        for (const PageColumn& column : columns) {
            table.Value(column.kind == CellKind::Text
                            ? page.Table().CellText(nCity, *FindCityColumn(column.column))
                            : page.CellText(nCity, column.column));
        }
        table.EndArray().EndObject();
    }
    const std::string undo = editor.History().UndoText();
    const std::string redo = editor.History().RedoText();
    table.EndArray()
        .Field("problem", page.ProblemText())
        .Field("summary", page.SummaryText())
        .Field("undo", undo)
        .Field("redo", redo)
        .Field("undoTitle", undo.empty() ? undo : FilledIn(PageWords("undoWhat"), {undo}))
        .Field("redoTitle", redo.empty() ? redo : FilledIn(PageWords("redoWhat"), {redo}))
        .Field("unsaved", page.IsUnsaved())
        .Field("changes", static_cast<double>(page.ChangeCount()))
        .Field("fileName", page.SaveName())
        .Field("shownFileName", VisibleText(page.SaveName()))
        .EndObject();
    return table.Text();
}

// The commands as the page's keys and buttons take them, in the core's order: the name the
// script knows each by, its words (no mnemonic) and tip, its shortcuts as the core names them,
// and whether it may be used now with nCity current (below 0 for none).
std::string Actions(int nCity) {
    const EmpireEditor& editor = Page().Editor();
    const std::size_t nCurrent = nCity < 0 ? kNoCity : static_cast<std::size_t>(nCity);
    JsonText actions;
    actions.BeginArray();
    for (std::size_t i = 0; i < kCommandCount; ++i) {
        const auto action = static_cast<ActionWord>(i);
        actions.BeginObject()
            .Field("key", kActionWords[i].key)
            .Field("words", planner::WithoutMnemonic(planner::ActionText(action)))
            .Field("tip", planner::ActionTip(action))
            .Key("shortcuts")
            .BeginArray();
        for (std::string_view shortcut :
             {planner::ActionShortcut(action), planner::OtherActionShortcut(action)}) {
            if (!shortcut.empty())
                actions.Value(shortcut);
        }
        actions.EndArray()
            .Field("enabled", planner::IsActionEnabled(action, editor, nCurrent))
            .EndObject();
    }
    actions.EndArray();
    return actions.Text();
}

// The help as the page's panel shows it: its title, its close button's words, and each part
// with its heading, paragraphs and terms.
std::string HelpText() {
    JsonText help;
    help.BeginObject()
        .Field("title", planner::HelpTitle())
        .Field("close", planner::HelpCloseText())
        .Key("sections")
        .BeginArray();
    for (const HelpSection& section : planner::PlannerHelp()) {
        help.BeginObject().Field("title", section.title).Key("paragraphs").BeginArray();
        for (const std::string& paragraph : section.paragraphs)
            help.Value(paragraph);
        help.EndArray().Key("entries").BeginArray();
        for (const HelpEntry& entry : section.entries)
            help.BeginObject().Field("term", entry.term).Field("text", entry.text).EndObject();
        help.EndArray().EndObject();
    }
    help.EndArray().EndObject();
    return help.Text();
}

// The table as narrow as a phone (the name and the corruption first) or in its full order.
void SetNarrowTable(bool bNarrow) {
    Page().SetTableWidth(bNarrow ? planner::TableWidth::Narrow : planner::TableWidth::Full);
}

// A file's bytes, as the script hands them to the call that reads them next: it writes them
// into this buffer (one copy, made by the browser) rather than passing them as an argument,
// which the bindings would copy a byte at a time in script.
std::string& Inbox() {
    static std::string inbox;
    return inbox;
}

val InboxOf(double nBytes) {
    Inbox().assign(nBytes > 0 ? static_cast<std::size_t>(nBytes) : 0, '\0');
    return val(emscripten::typed_memory_view(Inbox().size(),
                                             reinterpret_cast<std::uint8_t*>(Inbox().data())));
}

std::string TakeInbox() {
    std::string bytes = std::move(Inbox());
    Inbox().clear();
    return bytes;
}

// Whether the file in the inbox was opened, and what to say of it: the refusal, or the name
// with any warnings.
val Open(const std::string& fileName) {
    const std::optional<std::string> refusal = Page().Open(TakeInbox(), fileName);
    val opened = val::object();
    opened.set("refused", refusal.has_value());
    opened.set("text", refusal.value_or(Page().OpenedText()));
    return opened;
}

std::string Edit(int nCity, const std::string& column, const std::string& text) {
    return Page().Edit(static_cast<std::size_t>(nCity), column, text).value_or("");
}

std::string EditSetting(const std::string& column, const std::string& text) {
    return Page().EditSetting(column, text).value_or("");
}

// The level's names, for its list: a level setting's texts (planner::SettingText).
val Levels() {
    val levels = val::array();
    for (const std::string& name : planner::LevelNames())
        levels.call<void>("push", name);
    return levels;
}

std::string AddCity() {
    return Page().AddCity().value_or("");
}

void DeleteCity(int nCity) {
    Page().DeleteCity(static_cast<std::size_t>(nCity));
}

void SortBy(const std::string& column) {
    Page().SortBy(column);
}

void SortWorstFirst() {
    Page().SortWorstFirst();
}

// The bytes of a file, copied out by the script before anything else runs.
val FileView(std::string text) {
    static std::string file;
    file = std::move(text);
    return val(emscripten::typed_memory_view(file.size(),
                                             reinterpret_cast<const std::uint8_t*>(file.data())));
}

// The file to save; the empire counts as saved, under the name given where it is not empty.
val Save(const std::string& fileName) {
    return FileView(Page().Save(fileName));
}

// The file as it would be saved, the empire not yet counted as saved: for a write that may
// yet fail.
val FileBytes() {
    return FileView(Page().FileToSave());
}

// Why a file of this size is not read at all; empty when it may be.
std::string RefuseSize(const std::string& fileName, double nBytes) {
    return Page().RefuseSize(fileName, nBytes).value_or("");
}

// The sample's file, which is the kept file of the sample opened.
val SampleFile() {
    const std::string_view file = SampleEmpireFile();
    return val(emscripten::typed_memory_view(file.size(),
                                             reinterpret_cast<const std::uint8_t*>(file.data())));
}

// The state of the empire as the page keeps it beside its kept file, copied out by the
// script at once.
val KeptState() {
    return FileView(Page().KeptState());
}

// The empire kept: its kept file in the inbox, its state as bytes.
bool RestoreKept(const std::string& state) {
    return Page().RestoreKept(TakeInbox(), state);
}

// The empire as an earlier version of the page kept it, its file in the inbox; what the
// browser kept may be anything (a hand in its storage): a line that is no whole number counts
// as none.
bool Restore(const std::string& fileName, val lines, bool bUnsaved) {
    std::vector<long long> kept;
    const int nLines = lines["length"].as<int>();
    for (int i = 0; i < nLines; ++i) {
        const double dLine = lines[i].as<double>();
        kept.push_back(dLine >= 1 && dLine < 9007199254740992.0 && dLine == std::trunc(dLine)
                           ? static_cast<long long>(dLine)
                           : 0);
    }
    return Page().Restore(TakeInbox(), fileName, kept, bUnsaved);
}

// How many times the empire has changed, for what the status line said of it to end.
double ChangeCount() {
    return static_cast<double>(Page().ChangeCount());
}

void NewEmpire() {
    Page().New();
}

void OpenSample() {
    Page().OpenSample();
}

void Undo() {
    Page().Editor().History().Undo();
}

void Redo() {
    Page().Editor().History().Redo();
}

} // namespace page_calls

EmpirePage& ThePage() {
    static EmpirePage page;
    return page;
}
