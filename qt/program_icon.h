#pragma once

#include <QIcon>

// The icon with this resource number (IDR_MAINFRAME: the globe, 16 and 32 pixels), or an
// empty icon for a number the program does not have.
QIcon LoadProgramIcon(int nIconId);
