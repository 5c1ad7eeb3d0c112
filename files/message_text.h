#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "translation/translate.h"

// Messages quote what the user gave them: a cell, an argument, a file name. What they quote
// reaches a terminal, so it must neither cut the message short (a NUL) nor move the cursor
// or change colours (a CR, an escape byte), and a cell of a megabyte must not flood it.

// The text with every byte a terminal would act on written out: \0, \t, \n, \r, \\,
// \x1b and \xNN for the other control bytes, for DEL and for bytes that are not UTF-8;
// and every character that cannot be seen or looks like a plain space (a right-to-left
// override, a no-break space, a byte-order mark) as \u202E, so that two texts that differ
// never look the same. Printable ASCII and well-formed UTF-8 letters pass as they are.
std::string VisibleText(std::string_view text);

// The text in double quotes, made visible as above; a text longer than kMaxQuoted bytes
// is cut at a character boundary, and the message says so and gives the whole length:
// "12345..." (the first 40 of 1048576 bytes).
std::string QuotedText(std::string_view text);
inline constexpr std::size_t kMaxQuoted = 40;

// The text made visible as above but not quoted, where quotes would only clutter (a number,
// an option's name); cut like QuotedText when very long.
std::string ShownBare(std::string_view text);

// Where a message points, in front of what it says: "line 7: ", "line 7, column seat: ",
// and for two columns "line 7, columns pos_nwse and pos_nesw: ".
std::string AtLine(long long nLine);
std::string AtCell(long long nLine, std::string_view column);
std::string AtCells(long long nLine, std::string_view column, std::string_view otherColumn);

// What reading any CSV may say: an input without even a header, a row of the wrong width.
inline constexpr std::string_view kEmptyInput =
    Marked("file", "the input is empty: the first line must name the columns");
std::string RaggedRow(long long nLine, std::size_t nCells, std::size_t nColumns);

// The texts one after another, as one string: how the messages are put together. (Unlike a
// chain of "..." + std::string, it also draws no false -Wrestrict alarm from g++ 12 in
// optimised builds.)
std::string Joined(std::initializer_list<std::string_view> parts);

// A message of the files library in the player's language, with %1 to %9 filled in.
std::string FileMessage(std::string_view message,
                        std::initializer_list<std::string_view> values = {});

// The words as a list, each passed through decorate: "a, b, c" with ", " before the last,
// "a, b or c" with " or ".
template <typename Range, typename Decorate>
std::string ListedWords(const Range& words, std::string_view beforeLast, Decorate decorate) {
    std::string list;
    std::size_t nLeft = std::size(words);
    for (const auto& word : words) {
        list.append(decorate(word));
        --nLeft;
        list.append(nLeft > 1 ? ", " : nLeft == 1 ? beforeLast : "");
    }
    return list;
}
#include "translation/translate.h"
