/*
 * Supplies the wording for an empire and its edits: seats, city names, the names edits take in the
 * history, and the messages for a faulty empire, a file or a refused edit. Seats go both ways
 * through one table, kSeatWords, which the label functions read and ParseSeat compares typed text
 * with. Messages that point to a city by its number get its name from CityName, so an unnamed or
 * overlong one is treated alike in them. Nothing is stored between calls; the functions read the
 * editor as it is at that moment.
 */
#include "planner/planner_text.h"

#include <array>

#include "files/city_fields.h"
#include "files/csv_header.h"
#include "files/empire_file.h"
#include "files/empire_reader.h"
#include "files/message_text.h"
#include "files/text_encoding.h"
#include "planner/action_text.h"
#include "planner/number_text.h"
#include "planner/planner_words.h"

namespace {

struct SeatWords {
    Seat seat;
    const char* label;  // the table's cell
    const char* choice; // the list to choose from
    const char* title;  // in full
};

// WordsOf uses the seat's value as the index, so the entries must stand in the order of the Seat
// enum. A seat added there needs an entry here and a larger array size, as the index is not
// checked. The empty label of Seat::None leaves its cell blank.
constexpr std::array<SeatWords, 3> kSeatWords = {{
    {Seat::None, "", PLANNER_WORDS("(none)"), ""},
    {Seat::Capital, PLANNER_WORDS("Capital"), PLANNER_WORDS("Capital"), PLANNER_WORDS("Capital")},
    // Translators: "Palace" is the Forbidden Palace, never the capital's own palace: a
    // language without a short name for it writes it whole.
    {Seat::ForbiddenPalace, PLANNER_WORDS("Palace"), PLANNER_WORDS("Palace"),
     PLANNER_WORDS("Forbidden Palace")},
}};

const SeatWords& WordsOf(Seat seat) {
    return kSeatWords[static_cast<std::size_t>(seat)];
}

// The text with its letters in lower case: the ASCII ones and the accented Latin-1 capitals
// (À to Þ, two bytes each in UTF-8), which are all that the shown words of every language use.
std::string LowerLetters(std::string_view text) {
    std::string lower(text);
    for (std::size_t i = 0; i < lower.size(); ++i) {
        const auto byte = static_cast<unsigned char>(lower[i]);
        if (byte >= 'A' && byte <= 'Z') {
            // The small letter lies 0x20 above its capital, in ASCII and in the second byte of the
            // accented letters alike: A is 41 and a is 61, É is C3 89 and é is C3 A9. A letter is
            // replaced by one of the same length, so the text never changes its size in bytes.
            lower[i] = static_cast<char>(byte + 0x20);
        } else if (byte == 0xC3 && i + 1 < lower.size()) {
            // Moves on to the second byte of the pair whether or not it is then changed, so that
            // it is not examined again as a character of its own.
            const auto next = static_cast<unsigned char>(lower[++i]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97) // 0x97 is the sign ×
                lower[i] = static_cast<char>(next + 0x20);
        }
    }
    return lower;
}

// "U+0141", as character tables name a character.
std::string CodePointText(char32_t character) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string hex;
    // Takes the lowest hexadecimal digit each time and puts it in front. The test on the size pads
    // with zeros up to four digits: 0x141 gives 1, 4, 1 and then 0, so "0141". A character above
    // U+FFFF simply gets more digits.
    for (char32_t rest = character; rest != 0 || hex.size() < 4; rest >>= 4)
        hex.insert(hex.begin(), kDigits[rest & 0xF]);
    return "U+" + hex;
}

} // namespace

namespace planner {

// An empty word matches nothing, not even another empty one. Comparing sizes first is sound
// because LowerLetters keeps the length. Letters outside ASCII and Latin-1 have to be the same in
// both, case included.
bool SameWord(std::string_view a, std::string_view b) {
    return !a.empty() && a.size() == b.size() && LowerLetters(a) == LowerLetters(b);
}

std::string SeatLabel(Seat seat) {
    return WordsOrEmpty(WordsOf(seat).label);
}

std::string SeatChoice(Seat seat) {
    return Words(WordsOf(seat).choice);
}

std::string SeatTitle(Seat seat) {
    return WordsOrEmpty(WordsOf(seat).title);
}

// Blank text means no seat, which differs from the nullopt returned for a word that is not
// understood. The constants kCapitalSeat and kPalaceSeat are tried before the translated label and
// title, so they are accepted whatever the language shown. Case does not matter: "palace" and
// "Palace" give the same seat.
std::optional<Seat> ParseSeat(std::string_view text) {
    const std::string_view word = TrimmedBlanks(text);
    if (word.empty())
        return Seat::None;
    if (SameWord(word, kCapitalSeat))
        return Seat::Capital;
    if (SameWord(word, kPalaceSeat))
        return Seat::ForbiddenPalace;
    for (const SeatWords& words : kSeatWords) {
        if (words.seat != Seat::None &&
            (SameWord(word, SeatLabel(words.seat)) || SameWord(word, SeatTitle(words.seat))))
            return words.seat;
    }
    return std::nullopt;
}

// The pattern is chosen first and translated in one place. PLANNER_WORDS marks each of the three,
// since Words itself is given just a variable.
std::string SeatEditText(Seat seat, std::string_view cityName) {
    const char* pattern = seat == Seat::Capital ? PLANNER_WORDS("Make %1 the capital")
                          : seat == Seat::ForbiddenPalace
                              ? PLANNER_WORDS("Move the Forbidden Palace to %1")
                              : PLANNER_WORDS("Take the seat from %1");
    return Words(pattern, {cityName});
}

std::string SeatRefusalText(std::string_view typed) {
    return Words("%1 is not a seat: choose Capital, Forbidden Palace or none",
                 {ShownValue(TrimmedBlanks(typed))});
}

std::string SeatTipText(std::string_view seatName) {
    return Words("Seat: %1", {seatName});
}

std::string NewCapitalName() {
    return Words("Capital");
}

std::string NewCityName(std::size_t nNumber) {
    return Words("City %1", {NumberText(nNumber)});
}

std::string CopyName(std::string_view cityName) {
    return Words("%1 (copy)", {cityName});
}

std::string AddCityEditText(std::string_view cityName) {
    return Words("Add %1", {cityName});
}

std::string DuplicateEditText(std::string_view cityName) {
    return Words("Duplicate %1", {cityName});
}

// Call it before the cities are deleted: the name is looked up by number in the editor, and
// afterwards that number would be another city's or nobody's. An empty list is worded as a count,
// "Delete 0 cities".
std::string DeleteEditText(const EmpireEditor& editor, const std::vector<std::size_t>& cities) {
    if (cities.size() == 1)
        // Translators: the name of an edit, shown after Undo and Redo; the page's button that
        // deletes a city has its own words.
        return Words("Delete %1", {CityName(editor, cities.front())});
    // More than one city, but a language may still take another form for some counts.
    return WordsPlural("Delete %1 city", "Delete %1 cities", cities.size(),
                       {NumberText(cities.size())});
}

// Counts characters, not bytes, and cuts where one starts, so a UTF-8 sequence is never split.
// With nMax 3, "Roma" is cut at its fourth character and becomes "Rom…", while "Rom" comes back
// whole. The ellipsis is added on top of nMax.
std::string ShortName(std::string_view name, std::size_t nMax) {
    std::size_t nChars = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // A character starts at every byte that does not continue one.
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80 && nChars++ == nMax)
            return std::string(name.substr(0, i)) + "\u2026";
    }
    return std::string(name);
}

// Shortened first, so that the limit counts the characters of the name itself and not those of the
// text VisibleText makes of it.
std::string ShownName(std::string_view name) {
    return VisibleText(ShortName(name));
}

std::string WholeName(std::string_view name) {
    return VisibleText(ShortName(name, kMaxTipName));
}

// The range is checked before the notes and the city are read, so a number past the end gives an
// empty string. A city without a name is called by its position, as in "the city at 12, 8".
std::string CityName(const EmpireEditor& editor, std::size_t nCity) {
    if (nCity >= editor.CityCount())
        return {};
    const std::string& name = editor.Notes(nCity).name;
    if (!name.empty())
        return ShownName(name);
    const EmpireCity& city = editor.GetEmpire().cities[nCity];
    return Words("the city at %1, %2", {NumberText(city.nPosNwSe), NumberText(city.nPosNeSw)});
}

// Words the one problem FindProblem reports, or gives an empty string when there is none.
std::string ProblemText(const EmpireEditor& editor) {
    const std::optional<EmpireProblem> problem = FindProblem(editor.GetEmpire());
    if (!problem)
        return {};
    // For problems between two cities: the other city fills %1 and the reported one %2.
    const auto both = [&editor, &problem](const char* pattern) {
        return Words(pattern,
                     {CityName(editor, problem->nOther), CityName(editor, problem->nCity)});
    };
    switch (problem->kind) {
    case EmpireProblem::NoCapital:
        return Words("No capital: make one city the capital in the Seat column");
    case EmpireProblem::SecondCapital:
        return both(PLANNER_WORDS("%1 and %2 are both capitals"));
    case EmpireProblem::SecondPalace:
        return both(PLANNER_WORDS("%1 and %2 both hold a Forbidden Palace"));
    case EmpireProblem::SharedPosition:
        return both(PLANNER_WORDS("%1 and %2 stand on the same position"));
    case EmpireProblem::PositionOutOfRange:
        return Words("%1 stands outside the map", {CityName(editor, problem->nCity)});
    case EmpireProblem::TooManyCities:
        return WordsPlural("An empire holds at most %1 city", "An empire holds at most %1 cities",
                           kMaxEmpireCities, {NumberText(kMaxEmpireCities)});
    }
    return {};
}

std::string OpenedText(std::string_view shownName, const FileDialect& dialect) {
    if (dialect.encoding == TextEncoding::Utf8)
        return ActionText(ActionWord::Opened, {shownName});
    return ActionText(ActionWord::OpenedAs, {shownName, EncodingName(dialect.encoding)});
}

std::string TooLargeText() {
    // The shift divides by 1,048,576, the bytes in a MiB, and drops any remainder: 16,777,216
    // bytes read as 16. The text has no capital or full stop, so that it fits inside a longer
    // sentence.
    return Words("it is larger than %1 MiB", {NumberText(kMaxEmpireFileSize >> 20)});
}

std::string NotAnOrdinaryFileText() {
    return Words("it is not an ordinary file");
}

// The reason is set in the middle of the message and followed by a full stop there, so it should
// not end with one of its own.
std::string NotSavedText(std::string_view path, std::string_view why, bool bFileStays) {
    return bFileStays
               ? Words("The empire was not saved to %1: %2. The file on disk is as it was.",
                       {path, why})
               : Words("The empire was not saved to %1: %2. Nothing was written.", {path, why});
}

// The position comes from the city that was wanted, because a refused position is not in the
// editor to be read. The refusal's nOther is used just for a taken position, and its character
// just for one the file's encoding cannot hold.
std::string RefusalText(const EmpireEditor& editor, const EditRefusal& refusal,
                        const EmpireCity& wanted) {
    const std::string nwse = NumberText(wanted.nPosNwSe), nesw = NumberText(wanted.nPosNeSw);
    switch (refusal.kind) {
    case EditRefusal::PositionOutOfRange:
        return Words("%1, %2 is outside the map", {nwse, nesw});
    case EditRefusal::PositionTaken:
        return Words("%1 already stands at %2, %3", {CityName(editor, refusal.nOther), nwse, nesw});
    case EditRefusal::TooManyCities:
        return WordsPlural("An empire holds at most %1 city: no city was added",
                           "An empire holds at most %1 cities: no city was added", kMaxEmpireCities,
                           {NumberText(kMaxEmpireCities)});
    case EditRefusal::Unwritable:
        // The code point stands beside the character because some characters cannot be seen or
        // look like others.
        return Words("%1 (%2) cannot be written in this %3 file",
                     {QuotedText(Utf8Of(refusal.character)), CodePointText(refusal.character),
                      EncodingName(editor.Dialect().encoding)});
    }
    return {};
}

} // namespace planner
