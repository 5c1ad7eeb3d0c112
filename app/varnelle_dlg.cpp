#include "app/varnelle_dlg.h"

#include "app/data_exchange.h"
#include "app/defaults_dlg.h"
#include "model/corruption_computation.h"
#include "model/record_fields.h"
#include "res/resource.h"
#include "res/varnelle_dialog.h"

CVarnelleDlg::CVarnelleDlg(CDialog* pParent)
    : CDialog(kVarnelleDialog, pParent), m_hIcon(IDR_MAINFRAME) {}

CVarnelleDlg::CVarnelleDlg(const CCorruptionRecord& record, CDialog* pParent)
    : CDialog(kVarnelleDialog, pParent), CCorruptionRecord(record), m_hIcon(IDR_MAINFRAME) {}

// Every command and notification the window acts on, in one place.
std::span<const MessageMapEntry> CVarnelleDlg::GetMessageMap() const {
    static const MessageMapEntry kMessageMap[] = {
        OnClicked(IDC_CALCULATE, &CVarnelleDlg::OnCalculate),
        OnClicked(IDC_SET_DEFAULTS, &CVarnelleDlg::OnSetDefaults),
        OnChange(IDC_MAP_WIDTH, &CVarnelleDlg::OnChangeMapWidth),
    };
    return kMessageMap;
}

void CVarnelleDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    Window().SetIcon(m_hIcon);
    Calculate();
    UpdateData(false);
    Window().GotoDlgCtrl(IDC_GOV_CORRUPTION);
}

// The order of the record: fields before a refused entry take their new values, fields
// after it keep their old ones.
void CVarnelleDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, IDC_CONNECTED, m_bConnected);
    DDX_Text(dx, IDC_DIST_NWSE, m_nDistNwSe);
    DDV_MinMaxInt(dx, m_nDistNwSe, RangeOf(&CCorruptionRecord::m_nDistNwSe));
    DDX_Text(dx, IDC_DIST_NESW, m_nDistNeSw);
    DDV_MinMaxInt(dx, m_nDistNeSw, RangeOf(&CCorruptionRecord::m_nDistNeSw));
    DDX_Text(dx, IDC_MAP_WIDTH, m_nMapWidth);
    DDV_MinMaxInt(dx, m_nMapWidth, RangeOf(&CCorruptionRecord::m_nMapWidth));
    DDX_Text(dx, IDC_MAP_HEIGHT, m_nMapHeight);
    DDV_MinMaxInt(dx, m_nMapHeight, RangeOf(&CCorruptionRecord::m_nMapHeight));
    DDX_Text(dx, IDC_NUM_BLDGS, m_nNumBldgs);
    DDV_MinMaxInt(dx, m_nNumBldgs, RangeOf(&CCorruptionRecord::m_nNumBldgs));
    DDX_Text(dx, IDC_TOTAL_CITIES, m_nTotalCities);
    DDV_MinMaxInt(dx, m_nTotalCities, RangeOf(&CCorruptionRecord::m_nTotalCities));
    DDX_Text(dx, IDC_CLOSER_CITIES, m_nCloserCities);
    DDV_MinMaxInt(dx, m_nCloserCities, RangeOf(&CCorruptionRecord::m_nCloserCities));
    DDX_Text(dx, IDC_OPTIMAL, m_nOptimalCities);
    DDV_MinMaxInt(dx, m_nOptimalCities, RangeOf(&CCorruptionRecord::m_nOptimalCities));
    DDX_Text(dx, IDC_RESULT_TOTAL, m_nTotalCorruption);
    DDX_Check(dx, IDC_WLTK, m_bWltk);
    DDX_CBIndex(dx, IDC_GOV_CORRUPTION, m_nGovCorruption);
    DDX_Text(dx, IDC_MULTIP, m_nMultip);
    DDV_MinMaxInt(dx, m_nMultip, RangeOf(&CCorruptionRecord::m_nMultip));
    DDX_Text(dx, IDC_RESULT_CITIES, m_nCityCorruption);
    DDX_Text(dx, IDC_RESULT_DISTANCE, m_nDistanceCorruption);
    DDX_Check(dx, IDC_COMMERCIAL, m_bCommercial);
    DDX_Check(dx, IDC_FORBIDDEN_PALACE, m_bForbiddenPalace);
}

void CVarnelleDlg::Calculate() {
    ::Calculate(*this);
}

// A failed read still calculates: on what the record holds, and the show then puts every
// stored value back into its box.
void CVarnelleDlg::OnCalculate() {
    UpdateData(true);
    Calculate();
    UpdateData(false);
}

// Enter calculates and the window stays open.
void CVarnelleDlg::OnOK() {
    OnCalculate();
}

void CVarnelleDlg::OnChangeMapWidth() {
    UpdateData(true);
    m_nMapHeight = m_nMapWidth;
    UpdateData(false);
}

void CVarnelleDlg::OnSetDefaults() {
    CDefaultsDlg dlg(this);
    if (dlg.DoModal() == IDOK)
        dlg.ApplyTo(m_nMapWidth, m_nMapHeight, m_nOptimalCities, m_nMultip, m_nGovCorruption);
    // Whatever the answer, the boxes show the record again: a value typed but not read
    // is replaced.
    UpdateData(false);
}
