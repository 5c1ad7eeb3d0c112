#include "qt/window_placement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// Where a window's frame goes: its centre on the centre of over (the screen's available
// area, or the frame of the window it opens over), then moved back into available where
// it would stick out, the top left corner last, so that a window too large for the screen
// keeps its title bar and its left edge on it.
QPoint CentredFramePosition(QSize frameSize, const QRect& over, const QRect& available) {
    const auto fit = [](int nStart, int nLength, int nAreaStart, int nAreaLength) {
        // std::min first: when the window is longer than the area, the start wins.
        return std::max(nAreaStart, std::min(nStart, nAreaStart + nAreaLength - nLength));
    };
    const QPoint centred(over.x() + (over.width() - frameSize.width()) / 2,
                         over.y() + (over.height() - frameSize.height()) / 2);
    return {fit(centred.x(), frameSize.width(), available.x(), available.width()),
            fit(centred.y(), frameSize.height(), available.y(), available.height())};
}

QMargins FrameMargins(const QWidget* pWidget) {
    const QWindow* pWindow = pWidget != nullptr ? pWidget->windowHandle() : nullptr;
    return pWindow != nullptr ? pWindow->frameMargins() : QMargins();
}

// The events after which a window manager may have framed a window: Qt reads the frame
// afresh when asked after any of them. (Before it has the frame's extents, it may make
// up a frame from the windows around it, with negative sides, or report none for a
// moment.)
bool IsFramingEvent(QEvent::Type type) {
    return type == QEvent::Expose || type == QEvent::Move || type == QEvent::Resize ||
           type == QEvent::FocusIn;
}

} // namespace

WindowPlacement::WindowPlacement(QWidget* pWindow) : QObject(pWindow), m_pWindow(pWindow) {
    m_pWindow->installEventFilter(this);
}

bool WindowPlacement::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (pWatched == m_pWindow && pEvent->type() == QEvent::Show && !pEvent->spontaneous()) {
        // The show event comes before the window is mapped: the window manager then finds
        // it where it should be, unless its frame differs from the guess.
        if (QWindow* pHandle = m_pWindow->windowHandle()) {
            pHandle->removeEventFilter(this);
            pHandle->installEventFilter(this);
        }
        QMargins guess = FrameMargins(m_pWindow);
        if (guess.isNull())
            guess = FrameMargins(Owner());
        Place(guess);
        m_bAwaitingFrame = true;
    } else if (m_bAwaitingFrame && pWatched == m_pWindow->windowHandle() &&
               IsFramingEvent(pEvent->type())) {
        // A window manager frames a window as it maps it, and tells its frame while it
        // does; the frame is taken as settled once the window is up and has the focus.
        const QMargins frame = FrameMargins(m_pWindow);
        const bool bKnown = !frame.isNull() && frame.left() >= 0 && frame.top() >= 0 &&
                            frame.right() >= 0 && frame.bottom() >= 0;
        if (bKnown && frame != m_placedWith)
            Place(frame);
        if (bKnown && m_pWindow->windowHandle()->isExposed() && m_pWindow->isActiveWindow())
            m_bAwaitingFrame = false;
    }
    return QObject::eventFilter(pWatched, pEvent);
}

const QWidget* WindowPlacement::Owner() const {
    return m_pWindow->parentWidget() != nullptr ? m_pWindow->parentWidget()->window() : nullptr;
}

void WindowPlacement::Place(const QMargins& frame) {
    const QWidget* pOwner = Owner();
    const QScreen* pScreen = pOwner != nullptr ? pOwner->screen() : m_pWindow->screen();
    const QRect available = pScreen->availableGeometry();
    // The owner's frame as the window system has it now; QWidget's copy may lag behind.
    const QRect over = pOwner != nullptr && pOwner->windowHandle() != nullptr
                           ? pOwner->windowHandle()->frameGeometry()
                           : available;
    const QSize frameSize = m_pWindow->size().grownBy(frame);
    m_placedWith = frame;
    // The client area is placed, not the frame: Qt's own idea of the frame may still be
    // empty while the guess is not.
    const QPoint framePosition = CentredFramePosition(frameSize, over, available);
    m_pWindow->setGeometry(
        QRect(framePosition + QPoint(frame.left(), frame.top()), m_pWindow->size()));
}
