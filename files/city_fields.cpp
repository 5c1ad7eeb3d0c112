/*
 * Matches input text to levels and columns, and words the refusal of a bad value. The level names
 * and ranges in the messages come from the same constants ParseLevel checks against, so the two
 * agree. DescribeRefusedValue expects text that has already been refused: it picks the wording by
 * the field's kind and does not check again.
 */
#include "files/city_fields.h"

#include <cstddef>

namespace {

std::string RangeText(FieldRange range) {
    return std::to_string(range.nMin) + " and " + std::to_string(range.nMax);
}

std::string DescribeRefusedLevel(std::string_view text) {
    const std::string names =
        ListedWords(kCorruptionLevelNames, ", ", [](std::string_view name) { return name; });
    return Joined({QuotedText(text), " is not a level: use ", names, " or ",
                   std::to_string(kLevelRange.nMin), " to ", std::to_string(kLevelRange.nMax)});
}

std::string DescribeRefusedNumber(std::string_view text, FieldRange range) {
    int nNumber = 0;
    // Only the kind of failure matters, not nNumber: "abc" is quoted as no integer, while a number
    // outside the range is shown bare.
    if (ParseInteger(text, nNumber) == IntegerParse::NotInteger) {
        if (text.empty())
            return "an empty value is not an integer between " + RangeText(range);
        return QuotedText(text) + " is not an integer between " + RangeText(range);
    }
    return ShownBare(text) + " is not between " + RangeText(range);
}

// Whether the text is the level's name in any case. A name is letters only, and c | 0x20 is a
// lower-case letter only where c is that letter in either case: one operation a character.
bool IsLevelName(std::string_view text, std::string_view name) {
    if (text.size() != name.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((text[i] | 0x20) != (name[i] | 0x20))
            return false;
    }
    return true;
}

} // namespace

bool ParseLevel(std::string_view text, int& nValue) {
    // Names first, as files mostly give them.
    for (std::size_t i = 0; i < kCorruptionLevelNames.size(); ++i) {
        if (IsLevelName(text, kCorruptionLevelNames[i])) {
            // A name's place in the table is its level number, so reordering the names would
            // change what they mean.
            nValue = static_cast<int>(i);
            return true;
        }
    }
    int nNumber = 0;
    // nValue is left untouched when the text is refused.
    if (ParseInteger(text, nNumber) != IntegerParse::Ok || !kLevelRange.Contains(nNumber))
        return false;
    nValue = nNumber;
    return true;
}

std::string DescribeRefusedValue(const CityField& field, std::string_view text) {
    switch (field.kind) {
    case FieldKind::Level:
        return DescribeRefusedLevel(text);
    case FieldKind::Flag:
        return QuotedText(text) + " is not a flag: use 0 or 1";
    case FieldKind::Number:
    case FieldKind::Result:
        break;
    }
    return DescribeRefusedNumber(text, field.range);
}

const CityField* FindFieldByColumn(std::string_view column) {
    // The loop must go by reference: the address returned points into the table itself, and a copy
    // would be gone on return.
    for (const CityField& field : kCityFields) {
        if (EqualsIgnoringCase(column, field.column))
            return &field;
    }
    return nullptr;
}

std::string ShownValue(std::string_view text) {
    return QuotedText(text);
}
