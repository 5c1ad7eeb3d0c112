#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

// Ends every running event loop, the dialog's own included, once the first top-level
// window has been painted. Both start-up programs use this one filter, so that each is
// timed up to the same moment and pays for the same filtering on the way.
class CQuitAtFirstShow : public QObject {
public:
    explicit CQuitAtFirstShow(QCoreApplication& app) : m_app(app) { app.installEventFilter(this); }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
        if (pEvent->type() == QEvent::Paint && pWatched->isWidgetType() &&
            static_cast<QWidget*>(pWatched)->isWindow()) {
            m_app.removeEventFilter(this);
            // exit() only asks the loops to return: the paint under way, children
            // included, still completes before they do.
            QCoreApplication::exit(0);
        }
        return false;
    }

private:
    QCoreApplication& m_app;
};
