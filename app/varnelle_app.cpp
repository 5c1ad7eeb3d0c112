/*
 * Builds the main dialog on the stack and blocks until it ends.
 */
#include "app/varnelle_app.h"

#include "app/varnelle_dlg.h"

CVarnelleApp theApp;

bool CVarnelleApp::InitInstance() {
    CVarnelleDlg dlg;
    dlg.DoModal();
    return false;
}
