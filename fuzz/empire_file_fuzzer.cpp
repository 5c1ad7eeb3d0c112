// The planner's empire file on any bytes: no sanitizer report and no hang; a refused file
// comes with a message and leaves the document as it was; an accepted one is saved as a file
// that reads back to the same document, in the file's own separator, mark and line end,
// and is then saved again byte for byte, so that opening and saving never loses or changes
// a city, a name or a column passed through, whatever the file's encoding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/empire_file.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte says whether the empire may lack a capital, as one being planned may.
    const CapitalRule rule = (data[0] & 1) != 0 ? CapitalRule::Optional : CapitalRule::Required;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    EmpireDocument document;
    document.notes.push_back({"untouched", {}});
    EmpireFileReport report;
    if (!ReadEmpireFile(text, document, report, rule)) {
        Require(!report.error.empty(), "a refused file without a message");
        Require(document.notes.size() == 1 && document.notes[0].name == "untouched" &&
                    document.empire.cities.empty(),
                "a refused file changed the document");
        return 0;
    }
    Require(report.error.empty(), "an accepted file with an error message");
    Require(document.notes.size() == document.empire.cities.size(),
            "the names are not one per city");
    for (const CityNotes& notes : document.notes)
        Require(notes.extra.size() == document.extraColumns.size(),
                "a city's passed-through cells are not one per column");

    const std::string saved = WriteEmpireFile(document);
    EmpireDocument reopened;
    EmpireFileReport again;
    Require(ReadEmpireFile(saved, reopened, again, CapitalRule::Optional),
            "a saved empire is refused");
    Require(reopened.empire.cities == document.empire.cities, "the cities changed on saving");
    Require(reopened.notes == document.notes, "a name or a passed-through cell changed");
    Require(reopened.extraColumns == document.extraColumns, "the columns changed");
    Require(reopened.dialect.separator == document.dialect.separator &&
                reopened.dialect.bByteOrderMark == document.dialect.bByteOrderMark &&
                reopened.dialect.lineEnd == document.dialect.lineEnd,
            "the file's separator, mark or line end changed on saving");
    Require(reopened.empire.bHasShields == document.empire.bHasShields &&
                reopened.empire.bHasTrade == document.empire.bHasTrade,
            "the shields or the trade column was lost on saving");
    // Settings need a row to live in.
    Require(document.empire.cities.empty() || reopened.empire.settings == document.empire.settings,
            "the settings changed on saving");
    Require(WriteEmpireFile(reopened) == saved, "saving again writes another file");
    return 0;
}
