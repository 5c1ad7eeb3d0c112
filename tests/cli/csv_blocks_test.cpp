#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <unistd.h>

#include "cli/fd_io.h"
#include "files/csv_calculation.h"
#include "files/csv_reader.h"
#include "files/output_buffer.h"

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

} // namespace
