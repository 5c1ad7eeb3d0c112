#pragma once

#include <QString>

#include "model/record_fields.h"

class CDialog;

// One show or read of a dialog. The DDX_ steps move a member to or from its control; the
// DDV_ steps check what was just read. After the first failure every further step of the
// same exchange does nothing, so the fields after the failing one keep their values.
class CDataExchange {
public:
    CDataExchange(CDialog* pDlg, bool bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlg(pDlg) {}

    const bool m_bSaveAndValidate;
    bool Failed() const { return m_bFailed; }

    // Tells the user what is wrong in a warning box over the dialog, then puts the focus
    // on the offending control with its whole text selected.
    void Fail(int nId, const QString& message);

private:
    friend void DDX_Text(CDataExchange&, int, int&);
    friend void DDX_Check(CDataExchange&, int, int&);
    friend void DDX_CBIndex(CDataExchange&, int, int&);
    friend void DDV_MinMaxInt(CDataExchange&, int, FieldRange);

    CDialog* m_pDlg;
    int m_nLastText = 0; // the text box the next range check speaks of
    bool m_bFailed = false;
};

// An integer in a text box: shown in decimal, read with the integer scan.
void DDX_Text(CDataExchange& dx, int nId, int& nValue);
// A check box: checked for non-zero; read as 1 or 0.
void DDX_Check(CDataExchange& dx, int nId, int& nValue);
// A list: the item at the position is selected; read as the position, or -1 for none.
void DDX_CBIndex(CDataExchange& dx, int nId, int& nValue);
// On a read, refuses a value outside the range. The value has been stored already.
void DDV_MinMaxInt(CDataExchange& dx, int nValue, FieldRange range);
