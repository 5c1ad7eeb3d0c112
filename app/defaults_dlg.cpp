/*
 * Lets the user pick a level, a government and a map size from three lists. The members start as
 * copies of the global choices and the exchange moves them to and from the lists. Only OK writes
 * them back, so Cancel leaves the globals alone.
 */
#include "app/defaults_dlg.h"

#include "app/data_exchange.h"
#include "model/default_presets.h"
#include "res/defaults_dialog.h"
#include "res/resource.h"

CDefaultsDlg::CDefaultsDlg(CDialog* pParent)
    : CDialog(kDefaultsDialog, pParent), m_nLevel(g_nLevelChoice),
      m_nGovernment(g_nGovernmentChoice), m_nMapSize(g_nMapChoice) {}

void CDefaultsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    Window().GotoDlgCtrl(IDOK);
}

void CDefaultsDlg::DoDataExchange(CDataExchange& dx) {
    DDX_CBIndex(dx, IDC_LEVEL, m_nLevel);
    DDX_CBIndex(dx, IDC_GOVERNMENT, m_nGovernment);
    DDX_CBIndex(dx, IDC_MAP, m_nMapSize);
}

void CDefaultsDlg::OnOK() {
    UpdateData(true);
    g_nLevelChoice = m_nLevel;
    g_nGovernmentChoice = m_nGovernment;
    g_nMapChoice = m_nMapSize;
    CDialog::OnOK();
}

bool CDefaultsDlg::ApplyTo(int& nMapWidth, int& nMapHeight, int& nOptimalCities, int& nMultip,
                           int& nGovCorruption) const {
    // The leading :: is needed: inside the class the plain name would find this five-argument
    // member instead.
    return ::ApplyTo(m_nMapSize, m_nLevel, m_nGovernment, nMapWidth, nMapHeight, nOptimalCities,
                     nMultip, nGovCorruption);
}
