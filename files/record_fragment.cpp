/*
 * Writes a record as the fragment of a link and reads it back, both by way of the kCityFields
 * table, so that the two agree on names; reading is all or nothing.
 */
#include "files/record_fragment.h"

#include <algorithm>
#include <bitset>
#include <cstddef>

#include "files/city_fields.h"

std::string RecordFragment(const CCorruptionRecord& record) {
    std::string fragment;
    for (const CityField& field : kCityFields) {
        const int nValue = record.*field.member;
        if (!fragment.empty())
            fragment += '&';
        fragment += field.column;
        fragment += '=';
        // The range test keeps the value a valid index into the names; a level outside it is
        // written as its number.
        if (field.kind == FieldKind::Level && kLevelRange.Contains(nValue))
            fragment += kCorruptionLevelNames[static_cast<std::size_t>(nValue)];
        else
            fragment += std::to_string(nValue);
    }
    return fragment;
}

std::optional<CCorruptionRecord> ReadRecordFragment(std::string_view fragment,
                                                    const CCorruptionRecord& base) {
    if (fragment.empty())
        return std::nullopt;
    // Values go into a copy, so a refused pair also discards those read before it.
    CCorruptionRecord record = base;
    std::bitset<kCityFields.size()> given;
    // With <= a trailing '&' still yields one empty pair, which has no '=' and is refused. After
    // the last pair nStart is size + 1, which ends the loop.
    for (std::size_t nStart = 0; nStart <= fragment.size();) {
        const std::size_t nEnd = std::min(fragment.find('&', nStart), fragment.size());
        const std::string_view pair = fragment.substr(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        const std::size_t nEquals = pair.find('=');
        if (nEquals == std::string_view::npos)
            return std::nullopt;
        const CityField* field = FindFieldByColumn(pair.substr(0, nEquals));
        if (field == nullptr)
            return std::nullopt;
        const std::size_t nField = static_cast<std::size_t>(field - kCityFields.data());
        if (given[nField] ||
            !ParseFieldValue(*field, pair.substr(nEquals + 1), record.*field->member))
            return std::nullopt;
        given[nField] = true;
    }
    return record;
}
