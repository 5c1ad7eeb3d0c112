#pragma once

#include "app/dialog.h"
#include "model/corruption_record.h"

// The main window: the one city's record, shown in its controls and read back from them.
// Its members are the record's fields themselves.
class CVarnelleDlg : public CDialog, private CCorruptionRecord {
public:
    explicit CVarnelleDlg(CDialog* pParent = nullptr);
    // Opens on a given record (a city of a planned empire) rather than the initial one.
    explicit CVarnelleDlg(const CCorruptionRecord& record, CDialog* pParent = nullptr);

    const CCorruptionRecord& Record() const { return *this; }

    void OnOK() override;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    std::span<const MessageMapEntry> GetMessageMap() const override;

private:
    void OnCalculate();
    void OnChangeMapWidth();
    void OnSetDefaults();
    void Calculate();

    // The program icon, by its resource number: the window system loads the pictures.
    int m_hIcon;
};
