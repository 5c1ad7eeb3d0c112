#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

// One compiled catalogue (msgfmt's MO format, little-endian, as msgfmt writes it on every
// machine the program is built on), read in place: nothing is copied.
class MessageCatalogue {
public:
    // An empty catalogue where the bytes are not a well-formed one.
    explicit MessageCatalogue(std::span<const unsigned char> bytes);

    // The translation of text in context, or nothing where the catalogue lacks it. A
    // plural's translation holds its forms one after another, each ended by a NUL but the
    // last.
    std::optional<std::string_view> Find(std::string_view context, std::string_view text) const;

    // Every text of a context with its translation, plurals left out, in the catalogue's
    // order.
    std::vector<std::pair<std::string_view, std::string_view>>
    TextsOf(std::string_view context) const;

    // The form of a plural translation for nCount, by the catalogue's Plural-Forms.
    std::string_view PluralForm(std::string_view forms, std::uint64_t nCount) const;

private:
    // An entry of the catalogue, or nothing where it points past the bytes.
    std::optional<std::string_view> Original(std::uint32_t nIndex) const;
    std::optional<std::string_view> Translation(std::uint32_t nIndex) const;
    std::optional<std::string_view> Entry(std::uint32_t nTable, std::uint32_t nIndex) const;
    std::uint32_t Word(std::size_t nOffset) const;

    std::span<const unsigned char> m_bytes;
    std::uint32_t m_nCount = 0;
    std::uint32_t m_nOriginals = 0;
    std::uint32_t m_nTranslations = 0;
    std::string_view m_pluralRule = "n != 1";
};
