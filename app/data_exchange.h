#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/record_fields.h"
#include "translation/translate.h"

class IDialogWindow;

// The framework's two standard prompts for an entry a read refuses, in English; the message
// shown is in the player's language.
inline constexpr std::string_view kPromptInteger = Marked("prompt", "Please enter an integer.");
inline constexpr std::string_view kPromptRange =
    Marked("prompt", "Please enter an integer between %1 and %2.");

// Why a read stopped, and where: the dialog tells the user and puts the focus there.
struct ReadFailure {
    int nId;                 // the control whose entry was refused
    std::string_view prompt; // kPromptInteger or kPromptRange
    int nLow = 0;            // %1 of the range prompt
    int nHigh = 0;           // %2 of the range prompt

    // The prompt in the player's language with its numbers written in.
    std::string Message() const;
};

// One show or read of a dialog's controls through its window. The DDX_ steps move a
// member to or from its control; the DDV_ steps check what was just read. After the first
// failure every further step of the same exchange does nothing, so the fields after the
// failing one keep their values.
class CDataExchange {
public:
    CDataExchange(IDialogWindow& window, bool bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_window(window) {}

    const bool m_bSaveAndValidate;
    const std::optional<ReadFailure>& Failure() const { return m_failure; }

private:
    friend void DDX_Text(CDataExchange&, int, int&);
    friend void DDX_Check(CDataExchange&, int, int&);
    friend void DDX_CBIndex(CDataExchange&, int, int&);
    friend void DDV_MinMaxInt(CDataExchange&, int, FieldRange);

    // A step runs only while nothing has failed.
    bool Runs() const { return !m_failure; }

    IDialogWindow& m_window;
    int m_nLastText = 0; // the text box the next range check speaks of
    std::optional<ReadFailure> m_failure;
};

// An integer in a text box: shown in decimal, read with the integer scan.
void DDX_Text(CDataExchange& dx, int nId, int& nValue);
// A check box: checked for non-zero; read as 1 or 0.
void DDX_Check(CDataExchange& dx, int nId, int& nValue);
// A list: the item at the position is selected; read as the position, or -1 for none.
void DDX_CBIndex(CDataExchange& dx, int nId, int& nValue);
// On a read, refuses a value outside the range. The value has been stored already.
void DDV_MinMaxInt(CDataExchange& dx, int nValue, FieldRange range);
