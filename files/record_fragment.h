#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/corruption_record.h"

// A city's record in a link to the calculator, after its '#': the inputs as name=value pairs
// joined by '&', named as the CSV columns name them, in the order of kCityFields, the level by
// its name ("level=Problematic&dist_nwse=4&..."). The planner writes it; the calculator reads
// it at its start.
std::string RecordFragment(const CCorruptionRecord& record);

// The record a fragment gives: the fields it names take its values, the others keep those of
// base. Nothing where the fragment is empty, or where any pair is not a known input (named
// once) with a value its field accepts: a link half understood would show another city.
std::optional<CCorruptionRecord> ReadRecordFragment(std::string_view fragment,
                                                    const CCorruptionRecord& base);
