#include "planner_qt/status_line.h"

#include <QLabel>
#include <QPainter>
#include <QSizeGrip>
#include <QStyleOption>

#include "planner_qt/plain_text.h"

StatusLine::StatusLine(QWidget* pParent) : QStatusBar(pParent), m_pMessage(NewPlainLabel(this)) {
    m_pMessage->setObjectName(QStringLiteral("StatusMessage"));
    m_pMessage->setWordWrap(true);
    // The message takes the width the others leave; a word too long for it is cut rather
    // than holding the window wider.
    m_pMessage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Where the status bar would draw it.
    m_pMessage->setContentsMargins(4, 0, 0, 0);
    insertPermanentWidget(0, m_pMessage, 1);
    connect(this, &QStatusBar::messageChanged, m_pMessage, &QLabel::setText);
}

// As the status bar draws itself, less the message, which its label draws (with no frame
// round it, as the message has none).
void StatusLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelStatusBar, &option, &painter, this);
    for (QWidget* pItem : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!pItem->isVisible() || pItem == m_pMessage ||
            qobject_cast<QSizeGrip*>(pItem) != nullptr)
            continue;
        QStyleOption frame;
        frame.rect = pItem->geometry().adjusted(-2, -1, 2, 1);
        frame.palette = palette();
        frame.state = QStyle::State_None;
        style()->drawPrimitive(QStyle::PE_FrameStatusBarItem, &frame, &painter, pItem);
    }
}
