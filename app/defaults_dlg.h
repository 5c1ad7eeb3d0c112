#pragma once

#include "app/dialog.h"

// Set Defaults: a government, a difficulty level and a map size, remembered for the rest
// of the run once confirmed.
class CDefaultsDlg : public CDialog {
public:
    // Opens over pParent, starting from the choices last confirmed.
    explicit CDefaultsDlg(CDialog* pParent = nullptr);

    // Writes the preset map size, optimal count, multiplier and level into the fields.
    bool ApplyTo(int& nMapWidth, int& nMapHeight, int& nOptimalCities, int& nMultip,
                 int& nGovCorruption) const;

    void OnOK() override;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    int m_nLevel;
    int m_nGovernment;
    int m_nMapSize;
};
