#include "planner_qt/wrapping_header.h"

#include <QEvent>
#include <QStringList>
#include <algorithm>

WrappingHeader::WrappingHeader(Qt::Alignment alignment, QWidget* pParent)
    : QHeaderView(Qt::Horizontal, pParent) {
    setDefaultAlignment(alignment | Qt::Alignment::fromInt(Qt::TextWordWrap));
    // An elided heading would be cut on one line before it could wrap onto the second.
    setTextElideMode(Qt::ElideNone);
}

QString WrappingHeader::TwoLines(const QString& heading, const QFontMetrics& metrics) {
    const QStringList words = heading.split(QLatin1Char(' '));
    if (words.size() < 2 || heading.contains(QLatin1Char('\n')))
        return heading;
    QString best = heading;
    int nBestWidth = metrics.horizontalAdvance(heading);
    for (qsizetype nBreak = 1; nBreak < words.size(); ++nBreak) {
        const QString first = words.first(nBreak).join(QLatin1Char(' '));
        const QString second = words.sliced(nBreak).join(QLatin1Char(' '));
        const int nWidth =
            std::max(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second));
        if (nWidth < nBestWidth) {
            nBestWidth = nWidth;
            best = first + QLatin1Char('\n') + second;
        }
    }
    return best;
}

// The base measures the heading on one line, with the style's margins, any sort arrow and the
// heading's own font; the difference that two lines make is taken from it.
QSize WrappingHeader::sectionSizeFromContents(int nSection) const {
    if (model() == nullptr ||
        model()->headerData(nSection, orientation(), Qt::SizeHintRole).isValid() ||
        model()->headerData(nSection, orientation(), Qt::DecorationRole).isValid())
        return QHeaderView::sectionSizeFromContents(nSection);
    const QString heading = model()->headerData(nSection, orientation()).toString();
    QFont font = this->font();
    if (const QVariant own = model()->headerData(nSection, orientation(), Qt::FontRole);
        own.isValid())
        font = qvariant_cast<QFont>(own);
    const QString key =
        heading + QChar(0) + font.key() + QChar(0) + QChar(isSortIndicatorShown() ? u'1' : u'0');
    if (const auto known = m_sizes.constFind(key); known != m_sizes.cend())
        return *known;
    const QSize oneLine = QHeaderView::sectionSizeFromContents(nSection);
    const QFontMetrics metrics(font);
    const QSize whole = metrics.size(0, heading);
    const QSize broken = metrics.size(0, TwoLines(heading, metrics));
    // A pixel to spare: the text is laid out in fractions of a pixel, measured here in whole
    // ones, and a line a fraction too wide would wrap once more.
    const QSize size(oneLine.width() - whole.width() + broken.width() + 1,
                     oneLine.height() - whole.height() + broken.height());
    m_sizes.insert(key, size);
    return size;
}

void WrappingHeader::changeEvent(QEvent* pEvent) {
    if (pEvent->type() == QEvent::FontChange || pEvent->type() == QEvent::StyleChange)
        m_sizes.clear();
    QHeaderView::changeEvent(pEvent);
}
