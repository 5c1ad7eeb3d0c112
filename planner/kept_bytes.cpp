/*
 * Writes numbers, byte runs and cities into one string and reads them back, with no tags between
 * the parts, so each read must mirror its write in order. A failed read marks the reader unsound
 * for good, so a caller can check IsSound once at the end.
 */
#include "planner/kept_bytes.h"

#include "model/corruption_record.h"

void KeptWriter::Number(long long nValue) {
    auto nBits = static_cast<unsigned long long>(nValue);
    for (int i = 0; i < 8; ++i, nBits >>= 8)
        m_out.push_back(static_cast<char>(nBits & 0xff));
}

void KeptWriter::Bytes(std::string_view bytes) {
    Number(static_cast<long long>(bytes.size()));
    m_out.append(bytes);
}

// An absent forbiddenPalace is written as -1, which KeptReader::City turns back into an empty one;
// the nine numbers must keep the order read there.
void KeptWriter::City(const EmpireCity& city) {
    for (int nValue :
         {city.nPosNwSe, city.nPosNeSw, static_cast<int>(city.seat), city.nBuildings, city.bWltk,
          city.bConnected, city.forbiddenPalace.value_or(-1), city.nShields, city.nTrade})
        Number(nValue);
}

bool KeptReader::Text(std::string_view text) {
    m_bSound = m_bSound && m_in.starts_with(text);
    m_in.remove_prefix(m_bSound ? text.size() : 0);
    return m_bSound;
}

long long KeptReader::Number(long long nMin, long long nMax) {
    if (!m_bSound || m_in.size() < 8)
        return Fail(nMin);
    unsigned long long nBits = 0;
    // The last byte is the most significant, so it goes in first.
    for (int i = 7; i >= 0; --i)
        nBits = nBits << 8 | static_cast<unsigned char>(m_in[static_cast<std::size_t>(i)]);
    m_in.remove_prefix(8);
    const auto nValue = static_cast<long long>(nBits);
    return nValue >= nMin && nValue <= nMax ? nValue : Fail(nMin);
}

std::string_view KeptReader::Bytes() {
    // The count itself takes eight bytes, so with 20 left it may be at most 12. The view returned
    // points into the reader's input and must not outlive it.
    const auto nSize = static_cast<std::size_t>(Number(0, static_cast<long long>(m_in.size()) - 8));
    const std::string_view bytes = m_in.substr(0, nSize);
    m_in.remove_prefix(bytes.size());
    return bytes;
}

EmpireCity KeptReader::City() {
    EmpireCity city;
    city.nPosNwSe = Number(kPositionRange);
    city.nPosNeSw = Number(kPositionRange);
    city.seat = static_cast<Seat>(Number(0, 2));
    city.nBuildings = Number(FieldOf(&CCorruptionRecord::m_nNumBldgs).range);
    city.bWltk = Number(kFlagRange);
    city.bConnected = Number(kFlagRange);
    if (const int nPalace = static_cast<int>(Number(-1, 1)); nPalace >= 0)
        city.forbiddenPalace = nPalace;
    city.nShields = Number(kShieldsRange);
    city.nTrade = Number(kTradeRange);
    return city;
}
