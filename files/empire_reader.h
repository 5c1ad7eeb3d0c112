#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/csv_reader.h"
#include "files/output_buffer.h"
#include "model/empire.h"

// The columns of an empire file besides the cities' own inputs (buildings, wltk, connected,
// forbidden_palace), and the seat names. Names are matched without regard to case.
inline constexpr std::string_view kPosNwSeColumn = "pos_nwse";
inline constexpr std::string_view kPosNeSwColumn = "pos_nesw";
inline constexpr std::string_view kSeatColumn = "seat";
// A city's shields and trade a turn, optional, and what corruption takes of them.
inline constexpr std::string_view kShieldsColumn = "shields";
inline constexpr std::string_view kTradeColumn = "trade";
inline constexpr std::string_view kLostShieldsColumn = "lost_shields";
inline constexpr std::string_view kLostTradeColumn = "lost_trade";
inline constexpr std::string_view kCapitalSeat = "capital";
inline constexpr std::string_view kPalaceSeat = "fp";

// A seat as the seat column writes it (empty for none), and read back in any case; false
// for a text that names no seat.
std::string_view SeatText(Seat seat);
bool ParseSeat(std::string_view text, Seat& seat);

// What a worked-out empire adds to each row, in this order: the inputs the map gives, the
// three results, then the lost shields and the lost trade, each only where the file gives
// the shields or the trade. A column the file already has is filled in place.
inline constexpr std::size_t kAddedColumnCount = kWorkedOutInputs.size() + 3 + 2;
std::array<std::string_view, kAddedColumnCount> AddedColumnNames();
// Whether the added column at this position is written for the empire; a cell of one that
// is not passes through as it is.
bool WritesAddedColumn(const Empire& empire, std::size_t nAdded);

// A city's values of the added columns, in their order.
using AddedValues = std::array<int, kAddedColumnCount>;
// Every city's, in city order, from the standings WorkOut gives for the empire. The losses
// cost two more Computes a city: they are worked out where bLosses (and the empire gives the
// shields or the trade), and are 0 otherwise.
std::vector<AddedValues> AddedValuesOf(const Empire& empire,
                                       const std::vector<CityStanding>& standings, bool bLosses);

// An empire file as read: the empire, and what it takes to write the file back with the
// added columns.
struct EmpireFile {
    Empire empire;
    bool bByteOrderMark = false;
    char separator = ','; // the header's, used for every cell written
    std::string lineEnd;  // the header's, used for every line written
    std::string header;   // the header row's text
    long long nHeaderLine = 1;
    // The header's cells that name no column the empire reads, which pass through, and their
    // texts.
    std::vector<std::size_t> passedCells;
    std::vector<std::string> passedColumns;
    // Every header cell's text, and the column it names as the column's own name (empty for
    // one passed through), in the header's order.
    std::vector<std::string> headerCells;
    std::vector<std::string_view> headerColumns;
    // Where each added column is in the header, or kNoCity where it is appended.
    std::array<std::size_t, kAddedColumnCount> addedColumnCell;

    // Per city, in file order.
    struct Row {
        std::size_t nTextBegin; // the row's text in rowText
        std::size_t nTextEnd;
        long long nLine;     // where the row starts
        long long nSeatLine; // where its seat and position cells start
        long long nPosLine;
        // Its cells of the added columns the header has, as offsets into its text.
        std::array<CsvCell, kAddedColumnCount> addedCells;
    };
    std::vector<Row> rows;
    std::string rowText;

    std::string_view RowText(const Row& row) const {
        return std::string_view(rowText).substr(row.nTextBegin, row.nTextEnd - row.nTextBegin);
    }
};

enum class CapitalRule {
    Required, // no capital is a fault, as the empire cannot be worked out
    Optional, // an empire being planned may lack one for a while
};

// What a caller asks of ReadEmpire besides the empire.
struct EmpireReading {
    // Told each warning about a header cell that looks like a misspelt column.
    std::function<void(std::string_view)> warn;
    CapitalRule capitalRule = CapitalRule::Required;
    // Called with the reader on each city's row once the row has been read, for the cells
    // that pass through (EmpireFile::passedCells).
    std::function<void(const CsvReader&)> onCity;
};

// The file as it was read, each line followed by (or, where the file has the column,
// with in place) the worked-out distances, Closer, Total, the three results and the losses
// the file gives the means to work out. Every line ends the way the header ends; a
// byte-order mark is kept.
void WriteEmpireCsv(const EmpireFile& file, const std::vector<CityStanding>& standings,
                    OutputBuffer& output);

// Reads the whole CSV into file and checks that it is one empire; false, with a message
// naming the line and the column ("line 7, column seat: ..."), at the first fault. The header
// and the cells are read exactly as --csv reads them, its separator and its warnings about
// header cells that look like misspelt columns included. The settings are the empire's
// where the file has no column for them.
bool ReadEmpire(CsvReader& reader, const CCorruptionRecord& settings, EmpireFile& file,
                std::string& message, const EmpireReading& reading = {});
