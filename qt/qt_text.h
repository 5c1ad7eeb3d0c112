#pragma once

#include <QString>
#include <string_view>

// The dialog code speaks UTF-8; Qt speaks QString.
inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
