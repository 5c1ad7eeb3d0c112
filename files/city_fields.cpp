/*
 * Turns the text of a cell into a level, finds the field a column name stands for, and words the
 * message for a value that was refused. The describing functions do not check that the value is
 * bad: they are meant for text already refused and only pick the reason that fits. Level parsing
 * and its message use the same range and names, so they agree on what is accepted.
 */
#include "files/city_fields.h"

#include <cstddef>

namespace {

std::string Min(FieldRange range) {
    return std::to_string(range.nMin);
}
std::string Max(FieldRange range) {
    return std::to_string(range.nMax);
}

std::string DescribeRefusedNumber(std::string_view text, FieldRange range) {
    int nNumber = 0;
    // Parses again only to tell the two reasons apart; the number itself is not used. For a range
    // of 0 to 1000, "abc" is reported as no integer and "1001" as not between the limits.
    if (ParseInteger(text, nNumber) == IntegerParse::NotInteger) {
        if (text.empty())
            return FileMessage(Marked("file", "an empty value is not an integer between %1 and %2"),
                               {Min(range), Max(range)});
        return FileMessage(Marked("file", "%1 is not an integer between %2 and %3"),
                           {QuotedText(text), Min(range), Max(range)});
    }
    return FileMessage(Marked("file", "%1 is not between %2 and %3"),
                       {ShownBare(text), Min(range), Max(range)});
}

// Whether the text is the level's name in any case. A name is letters only, and c | 0x20 is a
// lower-case letter only where c is that letter in either case: one operation a character.
bool IsLevelName(std::string_view text, std::string_view name) {
    // Equal lengths keep the index below within both texts and stop a mere beginning of a name
    // from matching.
    if (text.size() != name.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // 'D' is 0x44 and becomes 0x64, which is 'd'.
        if ((text[i] | 0x20) != (name[i] | 0x20))
            return false;
    }
    return true;
}

} // namespace

std::string DescribeRefusedLevel(std::string_view text, std::string_view names) {
    return FileMessage(Marked("file", "%1 is not a level: use %2 or %3 to %4"),
                       {QuotedText(text), names, Min(kLevelRange), Max(kLevelRange)});
}

// A name's place in the table is its value, so the third name gives 2. nValue is set only on
// success; a refused text leaves it as it was.
bool ParseLevel(std::string_view text, int& nValue) {
    // Names first, as files mostly give them.
    for (std::size_t i = 0; i < kCorruptionLevelNames.size(); ++i) {
        if (IsLevelName(text, kCorruptionLevelNames[i])) {
            nValue = static_cast<int>(i);
            return true;
        }
    }
    // Parsed into a local first, so that a number outside the range never reaches nValue.
    int nNumber = 0;
    if (ParseInteger(text, nNumber) != IntegerParse::Ok || !kLevelRange.Contains(nNumber))
        return false;
    nValue = nNumber;
    return true;
}

std::string DescribeRefusedValue(const CityField& field, std::string_view text) {
    switch (field.kind) {
    case FieldKind::Level:
        return DescribeRefusedLevel(text, ListedWords(kCorruptionLevelNames, ", ",
                                                      [](std::string_view name) { return name; }));
    case FieldKind::Flag:
        return FileMessage(Marked("file", "%1 is not a flag: use 0 or 1"), {QuotedText(text)});
    case FieldKind::Number:
    case FieldKind::Result:
        break;
    }
    return DescribeRefusedNumber(text, field.range);
}

// Returns a pointer into the table itself, or null when no column has that name.
const CityField* FindFieldByColumn(std::string_view column) {
    for (const CityField& field : kCityFields) {
        if (EqualsIgnoringCase(column, field.column))
            return &field;
    }
    return nullptr;
}

std::string ShownValue(std::string_view text) {
    return QuotedText(text);
}
