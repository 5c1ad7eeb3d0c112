#include "qt/window_placement.h"

#include "qt/frame_notice.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMoveEvent>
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

// Before Qt has the window manager's frame extents, it may make up a frame from the
// windows around it, with negative sides, or report none for a moment.
bool IsKnownFrame(const QMargins& frame) {
    return !frame.isNull() && frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 &&
           frame.bottom() >= 0;
}

// The events after which a window manager may have framed a window: Qt reads the frame
// afresh when asked after any of them.
bool IsFramingEvent(QEvent::Type type) {
    return type == QEvent::Expose || type == QEvent::Move || type == QEvent::Resize ||
           type == QEvent::FocusIn;
}

} // namespace

WindowPlacement::WindowPlacement(QWidget* pWindow) : QObject(pWindow), m_pWindow(pWindow) {
    m_pWindow->installEventFilter(this);
}

bool WindowPlacement::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (pWatched == m_pWindow && !pEvent->spontaneous()) {
        if (pEvent->type() == QEvent::Show)
            Start();
        else if (pEvent->type() == QEvent::Hide)
            Stop();
    } else if (!m_bFollowing) {
        // Placed once the player has moved it: nothing to follow.
    } else if (pWatched == m_pWindow->windowHandle() && IsFramingEvent(pEvent->type())) {
        FollowFrame(pEvent);
    } else if (pWatched == m_pOwnerWindow &&
               (pEvent->type() == QEvent::Move || pEvent->type() == QEvent::Resize)) {
        Place(m_placedWith);
    }
    return QObject::eventFilter(pWatched, pEvent);
}

// The native event comes before Qt has read it: the frame is looked at once Qt has.
bool WindowPlacement::nativeEventFilter(const QByteArray& eventType, void* pMessage,
                                        qintptr* /*pResult*/) {
    if (m_bFollowing && !m_bCheckPending &&
        IsFrameNotice(eventType, pMessage, m_pWindow->internalWinId())) {
        m_bCheckPending = true;
        QMetaObject::invokeMethod(
            this, [this] { CheckFrame(); }, Qt::QueuedConnection);
    }
    return false;
}

// The show event comes before the window is mapped: the window manager then finds it
// where it should be, unless its frame differs from the guess.
void WindowPlacement::Start() {
    if (QWindow* pHandle = m_pWindow->windowHandle()) {
        pHandle->removeEventFilter(this);
        pHandle->installEventFilter(this);
    }
    const QWidget* pOwner = Owner();
    if (m_pOwnerWindow != nullptr)
        m_pOwnerWindow->removeEventFilter(this);
    m_pOwnerWindow = pOwner != nullptr ? pOwner->windowHandle() : nullptr;
    if (m_pOwnerWindow != nullptr)
        m_pOwnerWindow->installEventFilter(this);
    if (!m_bFollowing)
        QCoreApplication::instance()->installNativeEventFilter(this);
    m_bFollowing = true;
    m_reportedAt = m_pWindow->geometry().topLeft();
    m_placedAt = {m_reportedAt};
    QMargins guess = FrameMargins(m_pWindow);
    if (!IsKnownFrame(guess))
        guess = FrameMargins(pOwner);
    Place(guess);
}

void WindowPlacement::Stop() {
    if (m_bFollowing)
        QCoreApplication::instance()->removeNativeEventFilter(this);
    m_bFollowing = false;
    if (m_pOwnerWindow != nullptr)
        m_pOwnerWindow->removeEventFilter(this);
    m_pOwnerWindow = nullptr;
}

void WindowPlacement::FollowFrame(QEvent* pEvent) {
    if (CheckFrame() || pEvent->type() != QEvent::Move)
        return;
    // The window manager carries out each placement in turn, some time after it was asked,
    // and reports where the window is after each; while it frames the window, before it
    // shows it, it may also report the window where it never was put. Once the window is on
    // the screen and has been where it was put last, a place it was never put in is the
    // player's doing.
    m_reportedAt = static_cast<QMoveEvent*>(pEvent)->pos();
    if (m_lastPlace.contains(m_reportedAt)) {
        m_bArrived = true;
    } else if (m_placedAt.contains(m_reportedAt)) {
        // An earlier placement reported after the last one was asked: Qt may have taken the
        // last for done on an earlier report of the same place, and not passed it on.
        QMetaObject::invokeMethod(
            this, [this] { PlaceAgain(); }, Qt::QueuedConnection);
    } else if (m_bArrived && m_pWindow->windowHandle()->isExposed()) {
        Stop();
    }
}

// Asks for the last placement again, once Qt has taken in the report that came before it.
void WindowPlacement::PlaceAgain() {
    if (m_bFollowing)
        m_pWindow->setGeometry(QRect(m_lastPlace.first(), m_pWindow->size()));
}

// Places the window again when its frame has changed; whether it did.
bool WindowPlacement::CheckFrame() {
    m_bCheckPending = false;
    const QMargins frame = FrameMargins(m_pWindow);
    if (!m_bFollowing || !IsKnownFrame(frame) || frame == m_placedWith)
        return false;
    Place(frame);
    return true;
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
    // The client area is placed, not the frame: Qt's own idea of the frame may still be
    // empty while the guess is not.
    const QPoint at =
        CentredFramePosition(frameSize, over, available) + QPoint(frame.left(), frame.top());
    m_placedWith = frame;
    m_pWindow->setGeometry(QRect(at, m_pWindow->size()));
    // On a screen scaled by a fraction, the window system reports the place rounded.
    const QWindow* pHandle = m_pWindow->windowHandle();
    m_lastPlace = {at, pHandle != nullptr ? pHandle->position() : at};
    // A window already where it is put is told of no move.
    m_bArrived = m_lastPlace.contains(m_reportedAt);
    for (const QPoint reported : m_lastPlace) {
        if (!m_placedAt.contains(reported))
            m_placedAt.append(reported);
    }
}
