#pragma once

// Dialog units to pixels for a font, from two measurements that each window system takes
// with its own font: the width of "A" to "Z" followed by "a" to "z", and the line height.
// A horizontal unit is a quarter of the average character width, a vertical one an eighth
// of the height.
class DialogUnits {
public:
    static constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

    constexpr DialogUnits(int nAlphabetWidth, int nFontHeight)
        : m_nBaseX((nAlphabetWidth / 26 + 1) / 2), m_nBaseY(nFontHeight) {}

    constexpr int X(int nUnits) const { return nUnits * m_nBaseX / 4; }
    constexpr int Y(int nUnits) const { return nUnits * m_nBaseY / 8; }

private:
    int m_nBaseX;
    int m_nBaseY;
};
