#pragma once

#include <QMargins>
#include <QObject>

class QWidget;

// Centres a top-level widget each time it is shown: on its screen's available area, or
// over the window that owns it. A window manager frames a window only once it is mapped,
// and Qt's own placement guesses at that frame; so the window is placed first with the
// best guess at hand (its owner's frame), and again from the real frame once the window
// manager reports it.
class WindowPlacement : public QObject {
public:
    explicit WindowPlacement(QWidget* pWindow);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    const QWidget* Owner() const; // the window this one opens over, or nullptr
    void Place(const QMargins& frame);

    QWidget* m_pWindow;
    bool m_bAwaitingFrame = false; // shown, and not yet seen with the window manager's frame
    QMargins m_placedWith;         // the frame the last placement assumed
};
