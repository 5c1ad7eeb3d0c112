#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "cli/fd_io.h"
#include "files/city_fields.h"
#include "files/csv_calculation.h"
#include "files/csv_reader.h"
#include "files/message_text.h"
#include "files/output_buffer.h"
#include "model/corruption_computation.h"

namespace {

struct Calculated {
    CsvOutcome outcome;
    std::string output;
    std::string message;
};

enum class Source { File, Memory };

// Runs the CSV calculation over the text, read from a file or from memory, with the given
// read block and output buffer sizes.
Calculated CalculateInBlocks(const std::string& text, std::size_t nBlock,
                             std::size_t nMaxRow = CsvReader::kMaxRowSize,
                             Source source = Source::File) {
    std::FILE* in = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), in);
    std::fflush(in);
    lseek(fileno(in), 0, SEEK_SET);
    Calculated result;
    StringSink out;
    {
        FdSource file(fileno(in));
        std::optional<CsvReader> reader;
        if (source == Source::File)
            reader.emplace(file, nBlock, nMaxRow);
        else
            reader.emplace(text, nBlock, nMaxRow);
        OutputBuffer output(out, 5);
        result.outcome = CalculateCsv(*reader, output, result.message, {});
    }
    result.output = out.Text();
    std::fclose(in);
    return result;
}

// Every place a row can be cut by a read: inside the byte-order mark, between CR and LF,
// between the two quotes of a doubled quote, right after a closing quote, inside a quoted
// line end, and a last row without a line end.
const std::string kTricky = "\xEF\xBB\xBFname,closer_cities,notes\r\n"
                            "\"a \"\"b\"\"\",10,\"\"\r\n"
                            "\"multi\r\nline\",\"12\",x\"y\r\n"
                            "\r\n"
                            "plain,0,\"\"\"\"\r\n"
                            "last,14,\"end\"";

TEST(CsvBlocks, EveryBlockSizeGivesTheSameOutput) {
    const Calculated whole = CalculateInBlocks(kTricky, CsvReader::kBlockSize);
    ASSERT_EQ(whole.outcome, CsvOutcome::Done) << whole.message;
    EXPECT_EQ(whole.output, "\xEF\xBB\xBFname,closer_cities,notes,total,distance,cities\r\n"
                            "\"a \"\"b\"\"\",10,\"\",41,3,38\r\n"
                            "\"multi\r\nline\",\"12\",x\"y,49,3,46\r\n"
                            "plain,0,\"\"\"\",3,3,0\r\n"
                            "last,14,\"end\",60,3,57\r\n");
    for (std::size_t nBlock = 1; nBlock <= kTricky.size(); ++nBlock) {
        const Calculated cut = CalculateInBlocks(kTricky, nBlock);
        EXPECT_EQ(cut.outcome, CsvOutcome::Done) << "block " << nBlock << ": " << cut.message;
        EXPECT_EQ(cut.output, whole.output) << "block " << nBlock;
        const Calculated inMemory =
            CalculateInBlocks(kTricky, nBlock, CsvReader::kMaxRowSize, Source::Memory);
        EXPECT_EQ(inMemory.output, whole.output) << "block " << nBlock << ", from memory";
    }
}

// The same rows with other separators and line ends: a header read again with another
// separator after more data came in, a bare CR or CR CR LF cut from its LF by a read.
TEST(CsvBlocks, SeparatorsAndLineEndsAtEveryBlockSize) {
    struct Case {
        std::string input;
        std::string output;
    };
    const Case cases[] = {
        {"\"name\";closer_cities\r\"a;b\r\";10\r\r\"x\"\"\";0\r",
         "\"name\";closer_cities;total;distance;cities\r\"a;b\r\";10;41;3;38\r"
         "\"x\"\"\";0;3;3;0\r"},
        {"name\tcloser_cities\r\r\na\t10\r\r\n\r\r\nb\t0\r",
         "name\tcloser_cities\ttotal\tdistance\tcities\r\r\na\t10\t41\t3\t38\r\r\n"
         "b\t0\t3\t3\t0\r\r\n"},
    };
    for (const Case& c : cases) {
        for (std::size_t nBlock = 1; nBlock <= c.input.size(); ++nBlock) {
            const Calculated cut = CalculateInBlocks(c.input, nBlock);
            EXPECT_EQ(cut.outcome, CsvOutcome::Done) << "block " << nBlock << ": " << cut.message;
            EXPECT_EQ(cut.output, c.output) << "block " << nBlock;
        }
    }
}

// A message names the line on which the bad cell stands, counting the line ends inside
// the quoted cells before it, in its own row and in earlier rows, whatever they are.
TEST(CsvBlocks, ErrorsNameTheLineOfTheBadCellAfterCellsOfSeveralLines) {
    struct Case {
        std::string input;
        std::string message;
    };
    const Case cases[] = {
        {"notes,closer_cities\n\"a\nb\nc\",1\n\"d\re\",\"2\n\"\n",
         "line 6, column closer_cities: \"2\\n\" is not an integer between 0 and 1000"},
        {"notes,closer_cities\n\"a\r\nb\",1\n\"c\r\r\nd\",2000\n",
         "line 5, column closer_cities: 2000 is not between 0 and 1000"},
        {"notes,closer_cities\r\"a\rb\",1\r\"c\n\nd\",\"1\"x\r",
         "line 6: a quoted cell is followed by text instead of a separator or a line end"},
        {"notes,closer_cities\n\"a\nb\",1\n\"c\nd\",\"1\n",
         "line 5: a quoted cell is never closed"},
        {"notes,closer_cities\n\"a\nb\",1\n\"c\nd\"\n",
         "line 4: 1 cell, but the header names 2 columns"},
        {"notes;closer_cities\n\"a\nb\";1\n\"c\nd\";-1\n",
         "line 5, column closer_cities: -1 is not between 0 and 1000"},
    };
    for (const Case& c : cases) {
        for (std::size_t nBlock = 1; nBlock <= c.input.size() + 1; ++nBlock) {
            const Calculated cut = CalculateInBlocks(c.input, nBlock);
            EXPECT_EQ(cut.outcome, CsvOutcome::BadInput) << "block " << nBlock;
            EXPECT_EQ(cut.message, c.message) << "block " << nBlock;
        }
    }
}

// The line ends counted in a cell's text are those the reader counts for it in a file: the
// row after the cell starts that many lines later.
TEST(CsvBlocks, LineEndsInACellAreCountedAsTheReaderCountsThem) {
    for (const std::string cell :
         {"", "a", "a\nb", "a\r\nb", "a\rb", "a\r\r\nb", "\r", "\n\r", "\r\r", "a\r\n\rb\n"}) {
        const std::string text = "notes,x\n\"" + cell + "\",1\nlast,2\n";
        CsvReader reader(text);
        for (int nRow = 0; nRow < 3; ++nRow)
            ASSERT_EQ(reader.ReadRow(), CsvStatus::Row) << text;
        EXPECT_EQ(reader.CellLine(0), 3 + CountLineEnds(cell)) << text;
    }
}

// Blocks shorter than the mark itself must still find it, or it would become part of the
// first column's name and that column would go unread.
TEST(CsvBlocks, AByteOrderMarkIsSkippedAtEveryBlockSize) {
    const std::string text = "\xEF\xBB\xBF"
                             "closer_cities\n10\n";
    for (std::size_t nBlock = 1; nBlock <= text.size(); ++nBlock) {
        const Calculated cut = CalculateInBlocks(text, nBlock);
        EXPECT_EQ(cut.outcome, CsvOutcome::Done) << "block " << nBlock << ": " << cut.message;
        EXPECT_EQ(cut.output, "\xEF\xBB\xBF"
                              "closer_cities,total,distance,cities\n10,41,3,38\n")
            << "block " << nBlock;
    }
}

TEST(CsvBlocks, ErrorsAreFoundAtEveryBlockSize) {
    const std::string text = "name,closer_cities\na,1\n\"b\nc,2\n";
    for (std::size_t nBlock = 1; nBlock <= text.size() + 1; ++nBlock) {
        const Calculated cut = CalculateInBlocks(text, nBlock);
        EXPECT_EQ(cut.outcome, CsvOutcome::BadInput) << "block " << nBlock;
        EXPECT_EQ(cut.output, "name,closer_cities,total,distance,cities\na,1,6,3,3\n");
        EXPECT_EQ(cut.message, "line 3: a quoted cell is never closed") << "block " << nBlock;
    }
}

// An open quote near the start of a large file would otherwise take the whole file in.
TEST(CsvBlocks, ARowLongerThanTheLimitIsRefused) {
    const std::string text = "level\n0\n\"" + std::string(100, 'x') + "\nmore\n";
    const Calculated cut = CalculateInBlocks(text, 8, 64);
    EXPECT_EQ(cut.outcome, CsvOutcome::BadInput);
    EXPECT_EQ(cut.output, "level,total,distance,cities\n0,3,3,0\n");
    EXPECT_EQ(cut.message, "line 3: a row is longer than 64 bytes; is a quoted cell left open?");
}

// A row without quotes is split at every separator, whatever the separator, however many
// cells it has (more than the cells first kept, more than 64 bytes of marks, more than can be
// marked at all), and its marks of cell ends agree with its cells.
TEST(CsvBlocks, UnquotedRowsAreSplitAtEverySeparator) {
    for (const char separator : {',', ';', '\t'}) {
        for (const std::size_t nCells : {1, 2, 63, 64, 65, 300, 1000}) {
            std::string row;
            std::vector<std::size_t> ends;
            for (std::size_t i = 0; i < nCells; ++i) {
                if (i > 0)
                    row += separator;
                row.append((i * 7 + 3) % 11, static_cast<char>('a' + i % 26));
                ends.push_back(row.size());
            }
            const std::string text = "x\r\n" + row + "\r\nlast";
            CsvReader reader(text, 16);
            reader.SetSeparator(separator);
            ASSERT_EQ(reader.ReadRow(), CsvStatus::Row);
            ASSERT_EQ(reader.ReadRow(), CsvStatus::Row);
            const std::string where =
                Joined({std::to_string(nCells), " cells, ", VisibleText({&separator, 1})});
            EXPECT_EQ(reader.RowText(), row) << where;
            EXPECT_EQ(reader.RowIsUnquoted(), row.size() < CsvReader::kMaxUnquotedRow) << where;
            ASSERT_EQ(reader.CellCount(), nCells) << where;
            std::size_t nMarks = 0;
            for (std::size_t i = 0; reader.RowIsUnquoted() && i <= row.size(); ++i)
                nMarks += reader.CellEnds()[i / 64] >> (i % 64) & 1;
            EXPECT_EQ(nMarks, reader.RowIsUnquoted() ? nCells : 0) << where;
            ASSERT_EQ(reader.Cells().size(), nCells) << where;
            for (std::size_t i = 0; i < nCells; ++i) {
                const CsvCell& cell = reader.Cells()[i];
                EXPECT_EQ(cell.nBegin, i == 0 ? 0 : ends[i - 1] + 1) << where << ", cell " << i;
                EXPECT_EQ(cell.nEnd, ends[i]) << where << ", cell " << i;
                EXPECT_FALSE(cell.bQuoted);
                if (reader.RowIsUnquoted()) {
                    EXPECT_EQ(reader.CellEnds()[ends[i] / 64] >> (ends[i] % 64) & 1, 1u) << where;
                }
            }
            EXPECT_EQ(reader.CellLine(nCells - 1), 2) << where;
            ASSERT_EQ(reader.ReadRow(), CsvStatus::Row);
            EXPECT_EQ(reader.CellValue(0), "last");
            EXPECT_EQ(reader.ReadRow(), CsvStatus::End);
        }
    }
}

// Each read value is read as its field's own parse reads it, wherever its cell stands: at
// the start of the row's marks of cell ends, across their first 64 bytes, in a row with a
// quote, in a row too long to be marked, before a passed-through cell and before a result
// written over. The values are every length of plain digits, with leading zeros, at and past
// the ends of the ranges, flags of two digits, level names in any case, and texts that are
// refused.
TEST(CsvBlocks, ValuesAreReadAsTheirFieldReadsThemWhereverTheyStand) {
    const std::string_view texts[] = {
        "0",        "1",      "2",        "5",     "6",         "9",       "00",       "01",
        "10",       "59",     "99",       "100",   "999",       "1000",    "1001",     "0000",
        "0999",     "01000",  "9999",     "10000", "123456789", "",        "-1",       "-0",
        "+1",       " 1",     "1 ",       "1x",    "x1",        "rampant", "Communal", "RAMPANT",
        "nUISANCE", "Rampan", "minimal1", "\"7\"", "\"\""};
    const std::string names[] = {"a", std::string(61, 'a'), "\"a\"",
                                 std::string(CsvReader::kMaxUnquotedRow, 'a')};
    struct After {
        std::string_view column;
        std::string_view cell;
    };
    const After afters[] = {{"", ""}, {",notes", ",z"}, {",total", ",12345"}};
    for (const CityField& field : kCityFields) {
        for (std::string_view text : texts) {
            std::string_view value = text;
            if (value.starts_with('"'))
                value = value.substr(1, value.size() - 2);
            CCorruptionRecord record;
            const bool bRead = ParseFieldValue(field, value, record.*field.member);
            const CorruptionResults results = Compute(record);
            for (const std::string& name : names) {
                for (const After& after : afters) {
                    const std::string row = Joined({name, ",", text, after.cell});
                    const std::string input =
                        Joined({"name,", field.column, after.column, "\n", row, "\n"});
                    const Calculated calculated = CalculateInBlocks(
                        input, CsvReader::kBlockSize, CsvReader::kMaxRowSize, Source::Memory);
                    const std::string where =
                        Joined({field.column, " ", QuotedText(text), " after ", QuotedText(name)});
                    if (!bRead) {
                        EXPECT_EQ(calculated.message,
                                  AtCell(2, field.column) + DescribeRefusedValue(field, value))
                            << where;
                        continue;
                    }
                    const std::string total = std::to_string(results.nTotal);
                    const std::string parts = Joined(
                        {std::to_string(results.nDistance), ",", std::to_string(results.nCities)});
                    const std::string written =
                        after.column == ",total" ? Joined({name, ",", text, ",", total, ",", parts})
                                                 : Joined({row, ",", total, ",", parts});
                    EXPECT_EQ(calculated.message, "") << where;
                    EXPECT_TRUE(calculated.output.ends_with("\n" + written + "\n"))
                        << where << ": " << calculated.output.substr(0, 200);
                }
            }
        }
    }
}

} // namespace
