// The planner's core on its own, with no window: every edit, its undo and redo, the rules
// an edit must keep, and what the views are told.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "planner/empire_editor.h"
#include "planner/kept_bytes.h"
#include "tests/model/city_at.h"

namespace {

// Rome the capital, Ravenna the palace, Ostia beside Rome.
EmpireDocument ThreeCities() {
    EmpireDocument document;
    document.empire.cities = {City(50, 50, Seat::Capital), City(80, 20, Seat::ForbiddenPalace),
                              City(53, 51)};
    document.notes = {{"Rome", {"a"}}, {"Ravenna", {"b"}}, {"Ostia", {"c"}}};
    document.extraColumns = {"note"};
    return document;
}

// Writes down what the views are told, one word a change.
struct Recorder : EditorObserver {
    std::vector<std::string> seen;
    void WillChange(const EditorChange& change) override { Note("will", change); }
    void Changed(const EditorChange& change) override {
        if (change.kind != EditorChange::History)
            Note("did", change);
    }
    void Note(const char* when, const EditorChange& change) {
        static const char* const kKinds[] = {"reset",   "cities",   "inserted",
                                             "removed", "settings", "history"};
        std::string word = std::string(when) + " " + kKinds[change.kind];
        if (change.nCity != kNoCity)
            word += " " + std::to_string(change.nCity);
        seen.push_back(word);
    }
};

class EmpireEditorTest : public testing::Test {
protected:
    void SetUp() override { editor.SetDocument(ThreeCities(), "three.csv"); }

    int Total(std::size_t nCity) const {
        return editor.Calculation().Standings()[nCity].results.nTotal;
    }

    EmpireEditor editor;
};

TEST_F(EmpireEditorTest, AnEditIsUndoneAndRedoneWithItsResults) {
    const int nTotalBefore = Total(2);
    CityEntry ostia = editor.Entry(2);
    ostia.city.nBuildings = 3;
    ostia.notes.name = "Ostia Antica";
    EXPECT_FALSE(editor.EditCities("Change Ostia", {{2, ostia}}));
    EXPECT_EQ(editor.Entry(2), ostia);
    EXPECT_LT(Total(2), nTotalBefore);
    EXPECT_TRUE(editor.IsModified());
    EXPECT_EQ(editor.History().UndoText(), "Change Ostia");

    editor.History().Undo();
    EXPECT_EQ(editor.Notes(2).name, "Ostia");
    EXPECT_EQ(Total(2), nTotalBefore);
    EXPECT_FALSE(editor.IsModified());
    EXPECT_EQ(editor.History().RedoText(), "Change Ostia");
    editor.History().Redo();
    EXPECT_EQ(editor.Entry(2), ostia);

    // An edit that changes nothing is no edit.
    editor.History().Undo();
    EXPECT_FALSE(editor.EditCities("Nothing", {{2, editor.Entry(2)}}));
    EXPECT_EQ(editor.History().UndoText(), "");
}

TEST_F(EmpireEditorTest, SettingsAreOneEdit) {
    CCorruptionRecord settings = editor.GetEmpire().settings;
    settings.m_nGovCorruption = Communal;
    editor.EditSettings("Communism", settings);
    EXPECT_EQ(editor.GetEmpire().settings.m_nGovCorruption, Communal);
    editor.History().Undo();
    EXPECT_EQ(editor.GetEmpire().settings, CCorruptionRecord{});
}

// One city to a position, positions on the map: a refused edit changes nothing and leaves
// nothing to undo.
TEST_F(EmpireEditorTest, APositionTakenOrOffTheMapIsRefused) {
    CityEntry ostia = editor.Entry(2);
    ostia.city.nPosNwSe = 80;
    ostia.city.nPosNeSw = 20;
    const auto taken = editor.EditCities("Move Ostia", {{2, ostia}});
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->kind, EditRefusal::PositionTaken);
    EXPECT_EQ(taken->nOther, 1u);
    const auto off = editor.DragCity("Move Ostia", 2, 1001, 5);
    ASSERT_TRUE(off);
    EXPECT_EQ(off->kind, EditRefusal::PositionOutOfRange);
    EXPECT_EQ(editor.Entry(2).city, City(53, 51));
    EXPECT_FALSE(editor.History().CanUndo());
}

TEST_F(EmpireEditorTest, AnEmpireHoldsAtMostItsCitiesAndARefusalChangesNothing) {
    EmpireDocument full;
    for (std::size_t i = 0; i < kMaxEmpireCities; ++i)
        full.empire.cities.push_back(City(static_cast<int>(i % 1000), static_cast<int>(i / 1000),
                                          i == 0 ? Seat::Capital : Seat::None));
    editor.SetDocument(full);
    const auto refusal = editor.InsertCity("Found", editor.CityCount(), {City(500, 500), {}});
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->kind, EditRefusal::TooManyCities);
    EXPECT_EQ(editor.CityCount(), kMaxEmpireCities);
    EXPECT_FALSE(editor.History().CanUndo());
}

TEST_F(EmpireEditorTest, InsertAndDeleteAreUndoneInPlace) {
    EXPECT_FALSE(editor.InsertCity("Found Antium", 1, {City(46, 52), {"Antium", {}}}));
    EXPECT_EQ(editor.Notes(1).name, "Antium");
    EXPECT_EQ(editor.Notes(1).extra.size(), 1u); // a cell for each column passed through
    editor.DeleteCities("Delete two", {3, 0, 3});
    ASSERT_EQ(editor.CityCount(), 2u);
    EXPECT_EQ(editor.Notes(0).name, "Antium");
    EXPECT_EQ(editor.Notes(1).name, "Ravenna");
    editor.History().Undo();
    std::vector<std::string> names;
    for (std::size_t i = 0; i < editor.CityCount(); ++i)
        names.push_back(editor.Notes(i).name);
    EXPECT_EQ(names, (std::vector<std::string>{"Rome", "Antium", "Ravenna", "Ostia"}));
    EXPECT_EQ(editor.Notes(3).extra, std::vector<std::string>{"c"});
}

// One capital, one Forbidden Palace: the city that held the seat gives it up, in one edit.
TEST_F(EmpireEditorTest, ASeatMovesFromTheCityThatHeldIt) {
    editor.SetSeat("Make Ostia the capital", 2, Seat::Capital);
    EXPECT_EQ(editor.GetEmpire().cities[0].seat, Seat::None);
    EXPECT_EQ(editor.GetEmpire().cities[2].seat, Seat::Capital);
    EXPECT_EQ(editor.GetEmpire().cities[1].seat, Seat::ForbiddenPalace);
    editor.History().Undo();
    EXPECT_EQ(editor.GetEmpire().cities[0].seat, Seat::Capital);
    EXPECT_EQ(editor.GetEmpire().cities[2].seat, Seat::None);
}

// A drag's steps are one edit, and its results follow every step.
TEST_F(EmpireEditorTest, ADragIsOneEditAndAnotherDragAnother) {
    for (int p = 51; p <= 60; ++p)
        EXPECT_FALSE(editor.DragCity("Move Rome", 0, p, 50));
    EXPECT_EQ(editor.Entry(0).city.nPosNwSe, 60);
    EmpireCalculation fresh(editor.GetEmpire());
    EXPECT_EQ(editor.Calculation().Standings(), fresh.Standings());
    editor.EndDrag();
    EXPECT_FALSE(editor.DragCity("Move Rome", 0, 61, 50));
    editor.History().Undo();
    EXPECT_EQ(editor.Entry(0).city.nPosNwSe, 60);
    editor.History().Undo();
    EXPECT_EQ(editor.Entry(0).city.nPosNwSe, 50);
    EXPECT_FALSE(editor.History().CanUndo());
    EXPECT_FALSE(editor.IsModified());
}

// A drag that ends where it began changes nothing and leaves no edit; moved off again, the
// same drag is one edit from where it began.
TEST_F(EmpireEditorTest, ADragBackToItsStartLeavesNoEdit) {
    for (const int p : {51, 52, 51, 50})
        EXPECT_FALSE(editor.DragCity("Move Rome", 0, p, 50));
    EXPECT_FALSE(editor.History().CanUndo());
    EXPECT_FALSE(editor.IsModified());
    for (const int p : {51, 52})
        EXPECT_FALSE(editor.DragCity("Move Rome", 0, p, 50));
    EXPECT_EQ(editor.History().UndoCount(), 1u);
    editor.History().Undo();
    EXPECT_EQ(editor.Entry(0).city.nPosNwSe, 50);
    EXPECT_FALSE(editor.IsModified());
}

// Saved, edited, undone back to the save: unmodified; saved after an undo and then edited
// elsewhere, the saved state can no longer be reached.
TEST_F(EmpireEditorTest, ModifiedFollowsTheSavedPointOfTheHistory) {
    CityEntry ostia = editor.Entry(2);
    ostia.city.nBuildings = 1;
    editor.EditCities("One", {{2, ostia}});
    editor.MarkSaved("saved.csv");
    EXPECT_FALSE(editor.IsModified());
    EXPECT_EQ(editor.FileName(), "saved.csv");
    editor.History().Undo();
    EXPECT_TRUE(editor.IsModified());
    ostia.city.nBuildings = 2;
    editor.EditCities("Two", {{2, ostia}});
    editor.History().Undo();
    EXPECT_TRUE(editor.IsModified());
    editor.SetDocument(ThreeCities());
    EXPECT_FALSE(editor.IsModified());
    EXPECT_FALSE(editor.History().CanUndo());
}

TEST_F(EmpireEditorTest, ViewsAreToldBeforeAndAfterEachChange) {
    Recorder recorder;
    editor.AddObserver(recorder);
    editor.InsertCity("Found", 1, {City(1, 1), {}});
    editor.StepCity("Move", 1, 2, 2);
    editor.History().Undo();
    editor.History().Undo();
    editor.RemoveObserver(recorder);
    editor.History().Redo();
    EXPECT_EQ(recorder.seen,
              (std::vector<std::string>{"will inserted 1", "did inserted 1", "will cities 1",
                                        "did cities 1", "will cities 1", "did cities 1",
                                        "will removed 1", "did removed 1"}));
}

TEST(EmpireEditorAlone, FindsTheFreePositionNearest) {
    EmpireEditor editor;
    EmpireDocument document = ThreeCities();
    editor.SetDocument(document);
    EXPECT_EQ(editor.FreePositionNear(50, 50), (std::pair{51, 49}));
    EXPECT_EQ(editor.FreePositionNear(1000, 1000), (std::pair{1000, 1000}));
}

// A city added goes beside the capital, or to the middle of the map while there is none.
TEST_F(EmpireEditorTest, ANewCityGoesBesideTheCapitalOrToTheMiddle) {
    EXPECT_EQ(editor.NewCityPosition(), (std::pair{51, 49}));
    editor.StepCity("Move Rome", 0, 10, 10);
    EXPECT_EQ(editor.NewCityPosition(), (std::pair{11, 9}));
    editor.SetSeat("Take the seat from Rome", 0, Seat::None);
    const CCorruptionRecord& settings = editor.GetEmpire().settings;
    const int nMiddleNwSe = settings.m_nMapWidth / 2, nMiddleNeSw = settings.m_nMapHeight / 2;
    EXPECT_EQ(editor.NewCityPosition(), (std::pair{nMiddleNwSe, nMiddleNeSw}));
    editor.StepCity("Move Ostia", 2, nMiddleNwSe, nMiddleNeSw);
    EXPECT_EQ(editor.NewCityPosition(), (std::pair{nMiddleNwSe + 1, nMiddleNeSw - 1}));
}

TEST_F(EmpireEditorTest, ANewNameIsOneNoCityHas) {
    const auto cityN = [](std::size_t n) { return "City " + std::to_string(n); };
    EXPECT_EQ(editor.UnusedName(cityN), "City 4");
    CityEntry ostia = editor.Entry(2);
    ostia.notes.name = "City 4";
    editor.EditCities("rename", {{2, ostia}});
    EXPECT_EQ(editor.UnusedName(cityN), "City 5");
}

// The player places cities that belong to the empire: unconnected, the first city added beside
// a new empire's capital would show more corruption than it has.
TEST_F(EmpireEditorTest, ANewCityAndANewEmpiresCapitalStartConnected) {
    const EmpireDocument fresh = EmpireEditor::NewDocument("Capital");
    ASSERT_EQ(fresh.empire.cities.size(), 1u);
    EXPECT_EQ(fresh.empire.cities[0].bConnected, 1);
    EXPECT_EQ(fresh.empire.cities[0].seat, Seat::Capital);

    const CityEntry entry = editor.NewCityEntry(90, 95, "Far");
    EXPECT_EQ(entry.city.bConnected, 1);
    EXPECT_EQ(entry.city.seat, Seat::None);
    EXPECT_EQ(entry.city.nBuildings, 0);
    EXPECT_EQ(entry.city.bWltk, 0);
    EXPECT_EQ((std::pair{entry.city.nPosNwSe, entry.city.nPosNeSw}), (std::pair{90, 95}));
    EXPECT_EQ(entry.notes, (CityNotes{"Far", {""}})); // a cell for the file's extra column

    editor.SetDocument(EmpireEditor::NewDocument("Capital"));
    const auto [nPosNwSe, nPosNeSw] = editor.NewCityPosition();
    ASSERT_FALSE(editor.InsertCity("Add", 1, editor.NewCityEntry(nPosNwSe, nPosNeSw, "City 2")));
    EXPECT_EQ(Total(1), 7);
    CityEntry unconnected = editor.Entry(1);
    unconnected.city.bConnected = 0;
    editor.EditCities("Untick", {{1, unconnected}});
    EXPECT_EQ(Total(1), 8);
}

} // namespace

// A file read as Windows-1252 is saved in it again: a name or cell with a character it cannot
// hold is refused, naming the first such character, and changes nothing; in a UTF-8 file
// every character is taken.
TEST_F(EmpireEditorTest, ATextTheFilesEncodingCannotHoldIsRefused) {
    EmpireDocument document = ThreeCities();
    document.dialect.encoding = TextEncoding::Windows1252;
    editor.SetDocument(document, "1252.csv");
    CityEntry ostia = editor.Entry(2);
    ostia.notes.name = "K\xC3\xB6ln \xE2\x82\xAC";
    EXPECT_FALSE(editor.EditCities("Rename", {{2, ostia}}));
    EXPECT_EQ(editor.Notes(2).name, ostia.notes.name);

    for (const auto& [name, extra] : {std::pair{"\xC5\x81\xC3\xB3"
                                                "d\xC5\xBA",
                                                "c"},
                                      std::pair{"Ostia", "\xC5\x81"}}) {
        CityEntry wanted = editor.Entry(2);
        wanted.notes = {name, {extra}};
        const std::optional<EditRefusal> refusal = editor.EditCities("Rename", {{2, wanted}});
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->kind, EditRefusal::Unwritable);
        EXPECT_EQ(refusal->character, U'\u0141');
        EXPECT_EQ(editor.Entry(2), ostia);
        const std::optional<EditRefusal> inserted =
            editor.InsertCity("Add", 3, {City(10, 10), wanted.notes});
        ASSERT_TRUE(inserted);
        EXPECT_EQ(inserted->kind, EditRefusal::Unwritable);
        EXPECT_EQ(editor.CityCount(), 3u);
    }
    // A seat or a move keeps the names as they are, and is never refused for them.
    CityEntry moved = editor.Entry(2);
    moved.city.nBuildings = 2;
    EXPECT_FALSE(editor.EditCities("Build", {{2, moved}}));

    editor.SetDocument(ThreeCities(), "utf8.csv");
    CityEntry polish = editor.Entry(2);
    polish.notes.name = "\xC5\x81\xC3\xB3"
                        "d\xC5\xBA";
    EXPECT_FALSE(editor.EditCities("Rename", {{2, polish}}));
    EXPECT_EQ(editor.Notes(2).name, polish.notes.name);
}

// The document keeps its file's dialect through editing, so that a save writes it again; a
// new empire has the planner's own.
TEST_F(EmpireEditorTest, TheDocumentKeepsItsFilesDialect) {
    EmpireDocument document = ThreeCities();
    document.dialect = {TextEncoding::Windows1252, ';', true, "\n", {{"Name", "name"}}};
    editor.SetDocument(document, "semicolons.csv");
    editor.DeleteCities("Delete", {1});
    EXPECT_EQ(editor.Document().dialect, document.dialect);
    EXPECT_EQ(EmpireEditor::NewDocument("Rome").dialect, FileDialect{});
    EXPECT_EQ(FileDialect{}.lineEnd, "\r\n");
    EXPECT_EQ(FileDialect{}.separator, ',');
}

namespace {

// A second editor opened on the first one's document, with the history the first one keeps.
std::optional<EditHistory::Kept> KeptHistoryOf(const EmpireEditor& from, EmpireEditor& into) {
    KeptWriter out;
    from.WriteHistory(out);
    into.SetDocument(from.Document(), from.FileName());
    const std::string kept = out.Take();
    KeptReader in(kept);
    std::optional<EditHistory::Kept> history = into.ReadHistory(in);
    EXPECT_TRUE(!history || in.AtEnd());
    return history;
}

void ExpectSameHistory(const EmpireEditor& a, const EmpireEditor& b) {
    EXPECT_EQ(a.Document().empire.cities, b.Document().empire.cities);
    EXPECT_EQ(a.Document().empire.settings, b.Document().empire.settings);
    EXPECT_EQ(a.Document().notes, b.Document().notes);
    EXPECT_EQ(a.History().UndoCount(), b.History().UndoCount());
    EXPECT_EQ(a.History().UndoText(), b.History().UndoText());
    EXPECT_EQ(a.History().RedoText(), b.History().RedoText());
    EXPECT_EQ(a.IsModified(), b.IsModified());
}

} // namespace

// Kept and read back, the history offers the same edits with the same words, and undoes and
// redoes each exactly as the one it was kept from: every kind of edit, a drag of many steps,
// one edit to redo, and the point the file was saved at.
TEST_F(EmpireEditorTest, AKeptHistoryUndoesAndRedoesAsTheOneItWasKeptFrom) {
    CityEntry ostia = editor.Entry(2);
    ostia.city.nBuildings = 2;
    ostia.notes.name = "Ostia Antica";
    ASSERT_FALSE(editor.EditCities("Change Ostia", {{2, ostia}}));
    editor.MarkSaved("three.csv");
    CCorruptionRecord settings = editor.GetEmpire().settings;
    settings.m_nMultip = 70;
    editor.EditSettings("Change % Multip", settings);
    ASSERT_FALSE(editor.InsertCity("Add Capua", 1, editor.NewCityEntry(60, 60, "Capua")));
    editor.DeleteCities("Delete 2 cities", {0, 3});
    editor.SetSeat("Make Capua the capital", 0, Seat::Capital);
    for (int nStep = 1; nStep <= 5; ++nStep)
        ASSERT_FALSE(editor.DragCity("Move Capua", 0, 60 + nStep, 60));
    editor.EndDrag();
    ASSERT_FALSE(editor.StepCity("Move Ravenna", 1, 81, 20));
    editor.History().Undo();

    EmpireEditor restored;
    std::optional<EditHistory::Kept> history = KeptHistoryOf(editor, restored);
    ASSERT_TRUE(history);
    restored.History().Restore(std::move(*history));
    ExpectSameHistory(editor, restored);
    EXPECT_EQ(restored.History().UndoText(), "Move Capua");
    EXPECT_EQ(restored.History().RedoText(), "Move Ravenna");
    while (editor.History().CanUndo()) {
        editor.History().Undo();
        restored.History().Undo();
        ExpectSameHistory(editor, restored);
    }
    EXPECT_EQ(restored.Document().notes, ThreeCities().notes);
    while (editor.History().CanRedo()) {
        editor.History().Redo();
        restored.History().Redo();
        ExpectSameHistory(editor, restored);
    }
}

// The history kept is bounded: the newest edits an Undo reaches, and where the saved point
// falls outside them the empire stays changed; a damaged record is not read at all.
TEST_F(EmpireEditorTest, AKeptHistoryIsBoundedAndADamagedOneIsNotRead) {
    editor.MarkSaved("three.csv");
    const std::size_t nEdits = EmpireEditor::kMaxKeptEdits + 20;
    for (std::size_t n = 1; n <= nEdits; ++n) {
        CityEntry ostia = editor.Entry(2);
        ostia.city.nBuildings = static_cast<int>(n % 100);
        ostia.notes.name = "Ostia " + std::to_string(n);
        ASSERT_FALSE(editor.EditCities("Rename Ostia " + std::to_string(n), {{2, ostia}}));
    }
    EmpireEditor restored;
    std::optional<EditHistory::Kept> history = KeptHistoryOf(editor, restored);
    ASSERT_TRUE(history);
    restored.History().Restore(std::move(*history));
    EXPECT_EQ(restored.History().UndoCount(), EmpireEditor::kMaxKeptEdits);
    EXPECT_EQ(restored.History().UndoText(), "Rename Ostia " + std::to_string(nEdits));
    while (restored.History().CanUndo())
        restored.History().Undo();
    EXPECT_EQ(restored.Notes(2).name, "Ostia 20");
    EXPECT_TRUE(restored.IsModified());

    KeptWriter out;
    editor.WriteHistory(out);
    std::string kept = out.Take();
    for (std::string damaged : {kept.substr(0, kept.size() - 1), kept.substr(0, 30)}) {
        KeptReader in(damaged);
        EXPECT_FALSE(restored.ReadHistory(in));
    }
}
