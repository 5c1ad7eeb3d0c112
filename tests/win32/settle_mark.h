#pragma once

// The mark that the window driver sends after its input, and the event that says the
// program has taken it: a key that no window of the program acts on.
inline constexpr unsigned short kMarkKey = 0x87; // VK_F24
inline constexpr const wchar_t* kSettledEvent = L"varnelle-window-driver-settled";
