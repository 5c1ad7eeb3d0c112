#include "app/varnelle_dlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>

#include "app/data_exchange.h"
#include "app/defaults_dlg.h"
#include "app/varnelle_app.h"
#include "model/corruption_computation.h"
#include "model/record_fields.h"
#include "res/globe_icon.h"
#include "res/resource.h"
#include "res/varnelle_dialog.h"

CVarnelleDlg::CVarnelleDlg(QWidget* pParent) : CDialog(kVarnelleDialog, pParent) {
    m_hIcon.addPixmap(QPixmap(kGlobeIcon16));
    m_hIcon.addPixmap(QPixmap(kGlobeIcon32));
    ConnectMessageMap();
    OnInitDialog();
}

// Every command and notification the window acts on, in one place.
void CVarnelleDlg::ConnectMessageMap() {
    connect(GetDlgItem<QPushButton>(IDC_CALCULATE), &QPushButton::clicked, this,
            &CVarnelleDlg::OnCalculate);
    connect(GetDlgItem<QPushButton>(IDC_SET_DEFAULTS), &QPushButton::clicked, this,
            &CVarnelleDlg::OnSetDefaults);
    // Edits by the user only: showing a new width must not drive the height again.
    connect(GetDlgItem<QLineEdit>(IDC_MAP_WIDTH), &QLineEdit::textEdited, this,
            &CVarnelleDlg::OnChangeMapWidth);
    auto* pHelp = new QShortcut(QKeySequence::HelpContents, this);
    connect(pHelp, &QShortcut::activated, this, [] { theApp.OnHelp(); });
}

void CVarnelleDlg::OnInitDialog() {
    UpdateData(false);
    setWindowIcon(m_hIcon);
    Calculate();
    UpdateData(false);
    GetDlgItem(IDC_GOV_CORRUPTION)->setFocus(Qt::OtherFocusReason);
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
    if (IsExchanging())
        return;
    UpdateData(true);
    m_nMapHeight = m_nMapWidth;
    UpdateData(false);
}

void CVarnelleDlg::OnSetDefaults() {
    CDefaultsDlg dlg;
    if (dlg.exec() == QDialog::Accepted)
        dlg.ApplyTo(m_nMapWidth, m_nMapHeight, m_nOptimalCities, m_nMultip, m_nGovCorruption);
    // Whatever the answer, the boxes show the record again: a value typed but not read
    // is replaced.
    UpdateData(false);
}
