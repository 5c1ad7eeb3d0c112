/*
 * Looks up translations in an MO catalogue in place. The constructor checks the header and takes
 * the plural rule from it, Find searches the sorted keys, TextsOf walks them in order, and
 * PluralForm picks one form out of a translation that Find returned. Keys and translations are
 * read through Entry, which turns a table index into a view and refuses one that runs past the
 * bytes. The results are views, so the bytes must outlive them as well as the object. A catalogue
 * that fails the header checks keeps a count of zero, and lookups in it find nothing.
 */
#include "translation/message_catalogue.h"

#include "translation/plural_rule.h"

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
// Between a context and its text in a catalogue's keys, as msgfmt joins them.
constexpr char kContextEnd = '\x04';

// A key compared as msgfmt sorted the keys: bytewise, up to a plural's NUL.
int CompareKeys(std::string_view original, std::string_view context, std::string_view text) {
    // A plural's key is its singular, a NUL and its plural; cutting at the NUL lets Find reach it
    // by the singular alone.
    original = original.substr(0, original.find('\0'));
    const std::size_t nContext = context.size();
    const std::string_view head = original.substr(0, nContext);
    if (int nOrder = head.compare(context); nOrder != 0)
        return nOrder;
    // The key is the bare context, shorter than the wanted key and so sorted before it. Returning
    // here also keeps the next index in range.
    if (original.size() == nContext)
        return -1;
    // Unsigned, because a byte of 0x80 or more could be negative as a plain char and sort below
    // the separator. For the context "page", a key "pages" arrives here with 's', which is above
    // 4, so it sorts after.
    const unsigned char separator = static_cast<unsigned char>(original[nContext]);
    if (separator != kContextEnd)
        return separator < kContextEnd ? -1 : 1;
    return original.substr(nContext + 1).compare(text);
}

} // namespace

MessageCatalogue::MessageCatalogue(std::span<const unsigned char> bytes) : m_bytes(bytes) {
    // Word does not check its offset, so the size test must come first.
    if (m_bytes.size() < 28 || Word(0) != kMagic)
        return;
    const std::uint64_t nCount = Word(8);
    const std::uint64_t nOriginals = Word(12), nTranslations = Word(16);
    // A table entry takes 8 bytes, a length and an offset. The sums are 64-bit: 0x20000000 entries
    // times 8 would wrap to 0 in 32 bits and pass the test.
    if (nOriginals + nCount * 8 > m_bytes.size() || nTranslations + nCount * 8 > m_bytes.size())
        return;
    // Set only once both tables are known to fit, which is what lets Entry read the table at an
    // index below m_nCount.
    m_nCount = static_cast<std::uint32_t>(nCount);
    m_nOriginals = static_cast<std::uint32_t>(nOriginals);
    m_nTranslations = static_cast<std::uint32_t>(nTranslations);
    // The header is the translation of the empty text: "Plural-Forms: nplurals=2; plural=n > 1;".
    if (m_nCount == 0 || Original(0) != std::string_view() || !Translation(0))
        return;
    const std::string_view header = *Translation(0);
    // Without a "Plural-Forms:" field the search starts at npos and finds nothing, so the default
    // rule stays. "nplurals=" is not mistaken for "plural=", because of its s.
    const std::size_t nRule = header.find("plural=", header.find("Plural-Forms:"));
    if (nRule != std::string_view::npos) {
        const std::string_view rule = header.substr(nRule + 7);
        m_pluralRule = rule.substr(0, rule.find_first_of(";\n"));
    }
}

std::uint32_t MessageCatalogue::Word(std::size_t nOffset) const {
    // Put together byte by byte, so neither the machine's byte order nor the offset's alignment
    // matters. The caller makes sure that four bytes are there.
    return static_cast<std::uint32_t>(m_bytes[nOffset]) |
           static_cast<std::uint32_t>(m_bytes[nOffset + 1]) << 8 |
           static_cast<std::uint32_t>(m_bytes[nOffset + 2]) << 16 |
           static_cast<std::uint32_t>(m_bytes[nOffset + 3]) << 24;
}

std::optional<std::string_view> MessageCatalogue::Entry(std::uint32_t nTable,
                                                        std::uint32_t nIndex) const {
    const std::size_t nAt = nTable + static_cast<std::size_t>(nIndex) * 8;
    const std::uint64_t nLength = Word(nAt), nOffset = Word(nAt + 4);
    // Both values are 64-bit here, so their sum cannot wrap round and pass.
    if (nOffset + nLength > m_bytes.size())
        return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(m_bytes.data()) + nOffset,
                            static_cast<std::size_t>(nLength));
}

std::optional<std::string_view> MessageCatalogue::Original(std::uint32_t nIndex) const {
    return Entry(m_nOriginals, nIndex);
}

std::optional<std::string_view> MessageCatalogue::Translation(std::uint32_t nIndex) const {
    return Entry(m_nTranslations, nIndex);
}

std::optional<std::string_view> MessageCatalogue::Find(std::string_view context,
                                                       std::string_view text) const {
    // A binary search over the half-open range from nLow to nHigh; it depends on the keys being
    // sorted in the order CompareKeys uses.
    std::uint32_t nLow = 0, nHigh = m_nCount;
    while (nLow < nHigh) {
        const std::uint32_t nMiddle = nLow + (nHigh - nLow) / 2;
        const std::optional<std::string_view> original = Original(nMiddle);
        if (!original)
            return std::nullopt;
        const int nOrder = CompareKeys(*original, context, text);
        if (nOrder == 0)
            return Translation(nMiddle);
        if (nOrder < 0)
            nLow = nMiddle + 1;
        else
            nHigh = nMiddle;
    }
    return std::nullopt;
}

std::vector<std::pair<std::string_view, std::string_view>>
MessageCatalogue::TextsOf(std::string_view context) const {
    std::vector<std::pair<std::string_view, std::string_view>> texts;
    for (std::uint32_t i = 0; i < m_nCount; ++i) {
        const std::optional<std::string_view> original = Original(i);
        const std::optional<std::string_view> translation = Translation(i);
        // The prefix test must come before the last one: substr throws when its start lies past
        // the end, and a key shorter than the context has already been skipped by then.
        if (!original || !translation || translation->empty() ||
            original->find('\0') != std::string_view::npos ||
            original->substr(0, context.size()) != context ||
            original->substr(context.size(), 1) != std::string_view(&kContextEnd, 1))
            continue;
        texts.emplace_back(original->substr(context.size() + 1), *translation);
    }
    return texts;
}

std::string_view MessageCatalogue::PluralForm(std::string_view forms, std::uint64_t nCount) const {
    std::uint64_t nIndex = PluralIndex(m_pluralRule, nCount);
    std::size_t nStart = 0;
    // Steps over one NUL for each index. With "Tag", NUL, "Tage" and index 1, nStart becomes 4 and
    // the form is "Tage"; an index past the last form stays on the last one.
    for (; nIndex > 0; --nIndex) {
        const std::size_t nEnd = forms.find('\0', nStart);
        if (nEnd == std::string_view::npos)
            break;
        nStart = nEnd + 1;
    }
    const std::string_view form = forms.substr(nStart);
    return form.substr(0, form.find('\0'));
}
