#pragma once

#include "app/dialog.h"

// Set Defaults: a government, a difficulty level and a map size, remembered for the rest
// of the run once confirmed.
class CDefaultsDlg : public CDialog {
    Q_OBJECT

public:
    // Opens over the main window, starting from the choices last confirmed.
    CDefaultsDlg();

    // Writes the preset map size, optimal count, multiplier and level into the fields.
    bool ApplyTo(int& nMapWidth, int& nMapHeight, int& nOptimalCities, int& nMultip,
                 int& nGovCorruption) const;

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void OnInitDialog();

    int m_nLevel;
    int m_nGovernment;
    int m_nMapSize;
};
