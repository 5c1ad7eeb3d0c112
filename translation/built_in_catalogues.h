#pragma once

#include <span>
#include <string_view>

// A catalogue compiled into the program: the language's code ("de", "pt_BR") and the bytes
// that msgfmt made of its PO file.
struct BuiltInCatalogue {
    std::string_view language;
    std::span<const unsigned char> bytes;
};

// Every catalogue of po/, sorted by language; the build writes its definition.
std::span<const BuiltInCatalogue> BuiltInCatalogues();
