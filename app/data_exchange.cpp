/*
 * Carries dialog fields to or from their controls, the direction fixed when the exchange is built.
 * A refused entry is recorded in the exchange, and that record is what makes later steps return at
 * once.
 */
#include "app/data_exchange.h"

#include "app/dialog_window.h"
#include "model/integer_scan.h"

std::string ReadFailure::Message() const {
    return FilledIn(Translate("prompt", prompt), {std::to_string(nLow), std::to_string(nHigh)});
}

void DDX_Text(CDataExchange& dx, int nId, int& nValue) {
    if (!dx.Runs())
        return;
    if (!dx.m_bSaveAndValidate) {
        const std::string text = std::to_string(nValue);
        // Rewriting an unchanged box would move the caret under the user's fingers.
        if (dx.m_window.GetDlgItemText(nId) != text)
            dx.m_window.SetDlgItemText(nId, text);
        return;
    }
    // DDV_MinMaxInt is given no control number and blames the box noted here, so it must run
    // before the next DDX_Text.
    dx.m_nLastText = nId;
    // Scanning into a local keeps nValue intact when the text is refused.
    int nRead = 0;
    if (!ScanInteger(dx.m_window.GetDlgItemText(nId), nRead)) {
        dx.m_failure = ReadFailure{nId, kPromptInteger};
        return;
    }
    nValue = nRead;
}

void DDX_Check(CDataExchange& dx, int nId, int& nValue) {
    if (!dx.Runs())
        return;
    if (dx.m_bSaveAndValidate)
        nValue = dx.m_window.IsDlgButtonChecked(nId) ? 1 : 0;
    else
        dx.m_window.CheckDlgButton(nId, nValue != 0);
}

void DDX_CBIndex(CDataExchange& dx, int nId, int& nValue) {
    if (!dx.Runs())
        return;
    if (dx.m_bSaveAndValidate)
        nValue = dx.m_window.GetCurSel(nId);
    else
        dx.m_window.SetCurSel(nId, nValue);
}

void DDV_MinMaxInt(CDataExchange& dx, int nValue, FieldRange range) {
    if (!dx.Runs() || !dx.m_bSaveAndValidate)
        return;
    // With a range of 1 to 10, an entry of 12 fails here, yet the caller's field keeps 12.
    if (!range.Contains(nValue))
        dx.m_failure = ReadFailure{dx.m_nLastText, kPromptRange, range.nMin, range.nMax};
}
