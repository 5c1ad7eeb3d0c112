#pragma once

// The application: it runs the main window until the player closes it.
class CVarnelleApp {
public:
    // Shows the main window modally; returns false, as there is nothing more to run.
    bool InitInstance();
};

extern CVarnelleApp theApp;
