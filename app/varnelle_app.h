#pragma once

class QWidget;

// The application: it runs the main window until the player closes it.
class CVarnelleApp {
public:
    // Shows the main window modally; returns false, as there is nothing more to run.
    bool InitInstance();

    // The Help key. The program carries no help pages, so it only signals that.
    void OnHelp();

    // The window the Set Defaults dialog and every message open over.
    QWidget* m_pMainWnd = nullptr;
};

extern CVarnelleApp theApp;
