#include "files/empire_file.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "files/city_fields.h"
#include "files/csv_header.h"
#include "files/csv_reader.h"
#include "files/csv_writer.h"
#include "model/record_fields.h"

namespace {

// The empire-wide settings and the per-city inputs, in the order they are written (the
// Forbidden Palace flag, last of a city's own, only where some city has one). Every other
// field of the record is worked out from the positions, so a file's column of it is dropped.
constexpr const auto& kSettingMembers = kEmpireWideInputs;
constexpr std::array<int CCorruptionRecord::*, 3> kCityMembers = {
    kCityOwnInputs[0], kCityOwnInputs[1], kCityOwnInputs[2]};
constexpr auto kPalaceMember = kCityOwnInputs[3];
static_assert(kPalaceMember == &CCorruptionRecord::m_bForbiddenPalace);

// The position among the columns passed through of the first named kNameColumn, or their
// count.
std::size_t NameColumnOf(const EmpireFile& file) {
    for (std::size_t i = 0; i < file.passedColumns.size(); ++i) {
        if (EqualsIgnoringCase(TrimmedBlanks(file.passedColumns[i]), kNameColumn))
            return i;
    }
    return file.passedColumns.size();
}

// Whether a cell holds a separator the reader might take instead of the comma.
bool HoldsOtherSeparator(std::string_view cell) {
    return std::any_of(kSeparators.begin() + 1, kSeparators.end(), [&](char separator) {
        return cell.find(separator) != std::string_view::npos;
    });
}

std::string SettingText(const CCorruptionRecord& settings, int CCorruptionRecord::*member) {
    const int nValue = settings.*member;
    if (FieldOf(member).kind == FieldKind::Level && kLevelRange.Contains(nValue))
        return std::string(kCorruptionLevelNames[static_cast<std::size_t>(nValue)]);
    return std::to_string(nValue);
}

} // namespace

std::string WithHeaderWarnings(std::string text, const EmpireFileReport& report) {
    for (const std::string& warning : report.warnings)
        text += "; " + warning;
    return text;
}

bool ReadEmpireFile(std::string_view text, EmpireDocument& document, EmpireFileReport& report,
                    CapitalRule capitalRule) {
    report = {};
    EmpireFile file;
    EmpireDocument read;
    // Which of the columns passed through holds the names; known once the header is read.
    std::optional<std::size_t> nameColumn;
    EmpireReading reading;
    reading.warn = [&report](std::string_view warning) { report.warnings.emplace_back(warning); };
    reading.capitalRule = capitalRule;
    reading.onCity = [&](const CsvReader& row) {
        if (!nameColumn)
            nameColumn = NameColumnOf(file);
        CityNotes notes;
        for (std::size_t i = 0; i < file.passedCells.size(); ++i) {
            std::string cell = row.CellText(file.passedCells[i]);
            if (i == *nameColumn)
                notes.name = std::move(cell);
            else
                notes.extra.push_back(std::move(cell));
        }
        read.notes.push_back(std::move(notes));
    };
    CsvReader reader(text);
    if (!ReadEmpire(reader, Empire{}.settings, file, report.error, reading))
        return false;
    const std::size_t nNameColumn = NameColumnOf(file);
    for (std::size_t i = 0; i < file.passedColumns.size(); ++i) {
        if (i != nNameColumn)
            read.extraColumns.push_back(file.passedColumns[i]);
    }
    read.empire = std::move(file.empire);
    document = std::move(read);
    return true;
}

std::string WriteEmpireFile(const EmpireDocument& document) {
    const Empire& empire = document.empire;
    bool bPalaceColumn = false;
    for (const EmpireCity& city : empire.cities)
        bPalaceColumn = bPalaceColumn || city.forbiddenPalace.has_value();
    const bool bEmpirePalace = FindSeats(empire).nPalace != kNoCity;

    StringSink sink;
    {
        OutputBuffer output(sink);
        CsvWriter writer(output, ',', "\r\n");
        // The reader takes the separator under which the most header cells name known columns.
        // A column passed through may hold names joined by another separator, more of them than
        // the planner's own columns; a quoted first cell followed by a comma then makes the
        // header unreadable under any separator but the comma.
        if (std::any_of(document.extraColumns.begin(), document.extraColumns.end(),
                        [](const std::string& column) { return HoldsOtherSeparator(column); })) {
            writer.Raw("\"");
            writer.Raw(kNameColumn);
            writer.Raw("\"");
            writer.Raw(",");
        } else {
            writer.Cell(kNameColumn);
        }
        for (std::string_view name : {kPosNwSeColumn, kPosNeSwColumn, kSeatColumn})
            writer.Cell(name);
        for (auto member : kCityMembers)
            writer.Cell(FieldOf(member).name);
        if (bPalaceColumn)
            writer.Cell(FieldOf(kPalaceMember).name);
        if (empire.bHasShields)
            writer.Cell(kShieldsColumn);
        if (empire.bHasTrade)
            writer.Cell(kTradeColumn);
        for (auto member : kSettingMembers)
            writer.Cell(FieldOf(member).name);
        for (const std::string& column : document.extraColumns)
            writer.Cell(column);
        writer.EndRow();

        std::array<std::string, kSettingMembers.size()> settings;
        for (std::size_t i = 0; i < kSettingMembers.size(); ++i)
            settings[i] = SettingText(empire.settings, kSettingMembers[i]);
        for (std::size_t nCity = 0; nCity < empire.cities.size(); ++nCity) {
            const EmpireCity& city = empire.cities[nCity];
            const CityNotes* pNotes =
                nCity < document.notes.size() ? &document.notes[nCity] : nullptr;
            writer.Cell(pNotes != nullptr ? std::string_view(pNotes->name) : std::string_view());
            writer.Number(city.nPosNwSe);
            writer.Number(city.nPosNeSw);
            writer.Cell(SeatText(city.seat));
            for (int nValue : {city.nBuildings, city.bWltk, city.bConnected})
                writer.Number(nValue);
            if (bPalaceColumn)
                writer.Number(city.forbiddenPalace.value_or(bEmpirePalace ? 1 : 0));
            if (empire.bHasShields)
                writer.Number(city.nShields);
            if (empire.bHasTrade)
                writer.Number(city.nTrade);
            for (const std::string& setting : settings)
                writer.Cell(setting);
            for (std::size_t i = 0; i < document.extraColumns.size(); ++i) {
                const bool bHas = pNotes != nullptr && i < pNotes->extra.size();
                writer.Cell(bHas ? std::string_view(pNotes->extra[i]) : std::string_view());
            }
            writer.EndRow();
        }
        output.Flush(); // a string takes every byte
    }
    return sink.Text();
}
