/*
 * Binds each declared icon pointer to the XPM array included here.
 */
#include "res/globe_icon.h"

#include "res/globe_16.xpm"
#include "res/globe_32.xpm"

const char* const* const kGlobeIcon16 = globe_16_xpm;
const char* const* const kGlobeIcon32 = globe_32_xpm;
