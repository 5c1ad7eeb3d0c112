#include "qt/group_box.h"

#include <QPainter>
#include <QStyle>
#include <algorithm>

void GroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics fm = fontMetrics();
    const int nLineY = fm.height() / 2;

    // The frame, one pixel wide, its corners slightly rounded as most styles draw frames.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, nLineY + 0.5, -0.5, -0.5), 2, 2);
    painter.setRenderHint(QPainter::Antialiasing, false);

    // The title over a gap in the top line: indented by a character where there is room
    // for that, with a little space either side.
    const int nPad = std::max(2, fm.averageCharWidth() / 3);
    const int nTextWidth = fm.horizontalAdvance(title());
    const int nIndent = std::clamp((width() - nTextWidth) / 2 - nPad, 0, fm.averageCharWidth());
    const QRect titleRect(nIndent, 0, std::min(width() - nIndent, nTextWidth + 2 * nPad),
                          fm.height());
    painter.fillRect(titleRect, palette().brush(backgroundRole()));
    style()->drawItemText(&painter, titleRect, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                          isEnabled(), title(), foregroundRole());
}
