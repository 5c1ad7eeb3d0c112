#include "app/varnelle_app.h"

#include <QApplication>

#include "app/varnelle_dlg.h"

CVarnelleApp theApp;

bool CVarnelleApp::InitInstance() {
    CVarnelleDlg dlg;
    m_pMainWnd = &dlg;
    dlg.exec();
    m_pMainWnd = nullptr;
    return false;
}

void CVarnelleApp::OnHelp() {
    QApplication::beep();
}
