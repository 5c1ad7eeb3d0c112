#pragma once

#include <QIcon>

#include "app/dialog.h"
#include "model/corruption_record.h"

// The main window: the one city's record, shown in its controls and read back from them.
// Its members are the record's fields themselves.
class CVarnelleDlg : public CDialog, private CCorruptionRecord {
    Q_OBJECT

public:
    explicit CVarnelleDlg(QWidget* pParent = nullptr);

    const CCorruptionRecord& Record() const { return *this; }

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void OnInitDialog();
    void ConnectMessageMap();

    void OnCalculate();
    void OnChangeMapWidth();
    void OnSetDefaults();
    void Calculate();

    QIcon m_hIcon;
};
