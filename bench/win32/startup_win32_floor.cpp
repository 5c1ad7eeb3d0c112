// The yardstick for the Windows start-up: a bare dialog from the same template, with the
// same controls and list items, and no application behind it.
#include "bench/win32/quit_at_first_paint.h"
#include "res/dialog_template.h"
#include "res/varnelle_dialog.h"
#include "win32/template_data.h"
#include "windows/windows_text.h"

namespace {

INT_PTR CALLBACK FloorProc(HWND hDlg, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG)
        return FALSE;
    for (const ControlTemplate& control : kVarnelleDialog.controls) {
        for (std::string_view item : control.items)
            SendDlgItemMessageW(hDlg, control.nId, CB_ADDSTRING, 0,
                                reinterpret_cast<LPARAM>(Widened(item).c_str()));
    }
    return TRUE;
}

} // namespace

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, PWSTR, int) {
    QuitAtFirstPaint();
    std::vector<WORD> data = BuildTemplateData(kVarnelleDialog);
    // Opened centred on the screen, as the program's window is; Windows does it here.
    data[0] |= LOWORD(DS_CENTER);
    DialogBoxIndirectParamW(hInstance, reinterpret_cast<const DLGTEMPLATE*>(data.data()), nullptr,
                            FloorProc, 0);
    return 0;
}
