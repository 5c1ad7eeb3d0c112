#pragma once

// Qt's start-up, told to the player in plain words. While the QApplication is being made,
// Qt's messages are held back; if no display can be opened, the program says which
// display (or which window system) it could not open and exits with status 1, rather than
// let Qt advise reinstalling and abort. Once the application is made, the held messages
// go out as they would have.
//
// BeginStartUp goes before the QApplication is constructed, with main's arguments;
// EndStartUp right after.
void BeginStartUp(int argc, char* argv[]);
void EndStartUp();
