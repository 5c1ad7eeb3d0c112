#pragma once

// The program icon (IDR_MAINFRAME): a globe, blue sea and green land, in 16 colours, as
// XPM images at 16 x 16 and 32 x 32.
extern const char* const* const kGlobeIcon16;
extern const char* const* const kGlobeIcon32;
