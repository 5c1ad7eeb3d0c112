#pragma once

#include <string>
#include <string_view>

#include "files/empire_document.h"
#include "model/record_fields.h"

// The bytes an empire being edited is kept in across a reload of the page: numbers as eight
// bytes, least significant first, and bytes after their count. The page's state of the empire
// and the editor's history are written in them.
class KeptWriter {
public:
    void Text(std::string_view text) { m_out.append(text); }
    void Number(long long nValue);
    void Bytes(std::string_view bytes);
    // A city's own fields: where it stands, its seat, buildings, flags, shields and trade.
    void City(const EmpireCity& city);
    std::string Take() { return std::move(m_out); }

private:
    std::string m_out;
};

// Reads what KeptWriter wrote. Whatever the bytes, it reads no further than they go, and once
// a part is missing or outside its range the reading is unsound and every part after is
// the least its range allows.
class KeptReader {
public:
    explicit KeptReader(std::string_view in) : m_in(in) {}
    bool IsSound() const { return m_bSound; }
    bool AtEnd() const { return m_in.empty(); }
    bool Text(std::string_view text);
    long long Number(long long nMin, long long nMax);
    int Number(FieldRange range) { return static_cast<int>(Number(range.nMin, range.nMax)); }
    std::string_view Bytes();
    EmpireCity City();

private:
    long long Fail(long long nValue) {
        m_bSound = false;
        return nValue;
    }

    std::string_view m_in;
    bool m_bSound = true;
};
