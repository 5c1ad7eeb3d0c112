#include "app/data_exchange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>

#include "app/dialog.h"
#include "app/integer_scan.h"

namespace {

const char* const kPromptInteger = "Please enter an integer.";
const char* const kPromptRange = "Please enter an integer between %1 and %2.";

} // namespace

void CDataExchange::Fail(int nId, const QString& message) {
    m_bFailed = true;
    // Titled like every message of the program: with the program file's name.
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), message,
                    QMessageBox::Ok, m_pDlg);
    box.exec();

    QWidget* pControl = m_pDlg->GetDlgItem(nId);
    if (pControl == nullptr)
        return;
    // Focusing a box also brings its window back to the front once the box is gone.
    m_pDlg->activateWindow();
    pControl->setFocus(Qt::OtherFocusReason);
    if (auto* pEdit = qobject_cast<QLineEdit*>(pControl))
        pEdit->selectAll();
}

void DDX_Text(CDataExchange& dx, int nId, int& nValue) {
    if (dx.m_bFailed)
        return;
    auto* pEdit = dx.m_pDlg->GetDlgItem<QLineEdit>(nId);
    if (!dx.m_bSaveAndValidate) {
        const QString text = QString::number(nValue);
        // Rewriting an unchanged box would move the caret under the user's fingers.
        if (pEdit->text() != text)
            pEdit->setText(text);
        return;
    }
    dx.m_nLastText = nId;
    int nRead = 0;
    if (!ScanInteger(pEdit->text().toStdString(), nRead)) {
        dx.Fail(nId, QString::fromUtf8(kPromptInteger));
        return;
    }
    nValue = nRead;
}

void DDX_Check(CDataExchange& dx, int nId, int& nValue) {
    if (dx.m_bFailed)
        return;
    auto* pCheck = dx.m_pDlg->GetDlgItem<QCheckBox>(nId);
    if (dx.m_bSaveAndValidate)
        nValue = pCheck->isChecked() ? 1 : 0;
    else
        pCheck->setChecked(nValue != 0);
}

void DDX_CBIndex(CDataExchange& dx, int nId, int& nValue) {
    if (dx.m_bFailed)
        return;
    auto* pList = dx.m_pDlg->GetDlgItem<QComboBox>(nId);
    if (dx.m_bSaveAndValidate)
        nValue = pList->currentIndex();
    else
        pList->setCurrentIndex(nValue >= 0 && nValue < pList->count() ? nValue : -1);
}

void DDV_MinMaxInt(CDataExchange& dx, int nValue, FieldRange range) {
    if (dx.m_bFailed || !dx.m_bSaveAndValidate)
        return;
    if (nValue < range.nMin || nValue > range.nMax) {
        dx.Fail(dx.m_nLastText, QString::fromUtf8(kPromptRange).arg(range.nMin).arg(range.nMax));
    }
}
