#include "planner_qt/shown_name.h"

#include <algorithm>
#include <cstddef>

#include "planner/planner_text.h"

namespace {

constexpr int kMaxNameChars = 30;
constexpr QChar kEllipsis(0x2026);

} // namespace

QString ShownName(std::string_view utf8) {
    // A character takes at most four bytes: the bytes decoded hold more characters than are
    // kept, and one cut in two at their end is cut off with them.
    constexpr qsizetype kMaxChars = kMaxShownName;
    constexpr std::size_t kMaxBytes = 4 * kMaxShownName + 4;
    const std::size_t nBytes = std::min(utf8.size(), kMaxBytes);
    QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(nBytes));
    if (nBytes == utf8.size() && text.size() <= kMaxChars)
        return text;
    qsizetype nKept = std::min(text.size(), kMaxChars);
    if (nKept > 0 && text.at(nKept - 1).isHighSurrogate())
        --nKept;
    text.truncate(nKept);
    return text + kEllipsis;
}

qreal MaxNameWidth(const QFontMetricsF& metrics) {
    return metrics.averageCharWidth() * kMaxNameChars;
}

QString ElidedName(const QString& name, const QFontMetricsF& metrics) {
    return metrics.elidedText(name, Qt::ElideRight, MaxNameWidth(metrics));
}
