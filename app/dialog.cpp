/*
 * Runs a dialog over a window made on demand: Create builds and initialises it once, DoModal runs
 * it, and EndDialog ends it with a result. UpdateData moves the members through the derived
 * class's DoDataExchange and reports a refused entry. Commands go to OK, Cancel or the first
 * matching map entry. The window must exist before UpdateData or EndDialog is called, as both
 * dereference it.
 */
#include "app/dialog.h"

#include "app/data_exchange.h"
#include "res/resource.h"

CDialog::CDialog(const DialogTemplate& dialogTemplate, CDialog* pParent)
    : m_template(dialogTemplate), m_pParent(pParent) {}

CDialog::~CDialog() = default;

bool CDialog::Create() {
    if (m_pWindow == nullptr) {
        IDialogWindow* pParentWindow = m_pParent != nullptr ? m_pParent->GetWindow() : nullptr;
        m_pWindow = CreateDialogWindow(m_template, *this, pParentWindow);
        if (m_pWindow == nullptr)
            return false;
        // Must follow the assignment of m_pWindow, because initialising fills the controls through
        // it.
        OnInitDialog();
    }
    return true;
}

int CDialog::DoModal() {
    if (!Create())
        return -1;
    return m_pWindow->DoModal();
}

void CDialog::EndDialog(int nResult) {
    m_pWindow->EndDialog(nResult);
}

bool CDialog::UpdateData(bool bSaveAndValidate) {
    // The old value is put back at the end rather than false, so an exchange nested in another
    // does not lift the guard while the outer one is still running.
    const bool bWasExchanging = m_bExchanging;
    m_bExchanging = true;
    CDataExchange dx(*m_pWindow, bSaveAndValidate);
    DoDataExchange(dx);
    const std::optional<ReadFailure>& failure = dx.Failure();
    if (failure) {
        m_pWindow->MessageBox(failure->Message());
        m_pWindow->GotoDlgCtrl(failure->nId);
    }
    m_bExchanging = bWasExchanging;
    return !failure;
}

void CDialog::OnInitDialog() {
    UpdateData(false);
}

void CDialog::OnOK() {
    if (UpdateData(true))
        EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::OnCommand(int nId, Notification code) {
    if (m_bExchanging)
        return;
    if (code == BN_CLICKED && nId == IDOK) {
        OnOK();
        return;
    }
    if (code == BN_CLICKED && nId == IDCANCEL) {
        OnCancel();
        return;
    }
    for (const MessageMapEntry& entry : GetMessageMap()) {
        if (entry.code == code && entry.nId == nId) {
            (this->*entry.pHandler)();
            return;
        }
    }
}

// The program carries no help pages; the window system signals that on its own.
void CDialog::OnHelp() {}
