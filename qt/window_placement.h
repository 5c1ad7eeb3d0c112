#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;
class QWindow;

// Centres a top-level widget each time it is shown: on its screen's available area, or
// over the window that owns it. A window manager frames a window only once it is mapped,
// and tells its frame whenever it gets to it, on a busy machine after the window is up and
// active; the window it opens over may still be settling too. So the window is placed
// first with the best guess at hand (its owner's frame), and again whenever its own frame
// or its owner's place changes, until the player moves it.
class WindowPlacement : public QObject, public QAbstractNativeEventFilter {
public:
    explicit WindowPlacement(QWidget* pWindow);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    bool nativeEventFilter(const QByteArray& eventType, void* pMessage, qintptr* pResult) override;

private:
    const QWidget* Owner() const; // the window this one opens over, or nullptr
    void Start();
    void Stop();
    void FollowFrame(QEvent* pEvent);
    bool CheckFrame();
    void PlaceAgain();
    void Place(const QMargins& frame);

    QWidget* m_pWindow;
    QPointer<QWindow> m_pOwnerWindow; // watched while this window follows it
    bool m_bFollowing = false;        // shown, and not moved by the player since
    bool m_bCheckPending = false;     // a look at the frame is queued
    QMargins m_placedWith;            // the frame the last placement assumed
    QList<QPoint> m_placedAt;         // where it has been put since it was shown
    QList<QPoint> m_lastPlace;        // where it was put last, as asked and as reported
    QPoint m_reportedAt;              // where the window system last said it is
    bool m_bArrived = false;          // and that is where it was put last
};
