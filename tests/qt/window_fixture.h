#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMoveEvent>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

#include "app/varnelle_dlg.h"
#include "qt/widget_dialog.h"
#include "tests/key_input.h"
#include "tests/qt/modal_watch.h"

// The boxes read hold one prompt with the text: a warning titled with the program's name,
// with OK alone.
inline void CheckOnePrompt(const QList<SeenBox>& boxes, const QString& text) {
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, text);
    QCOMPARE(boxes[0].icon, QMessageBox::Warning);
    QCOMPARE(boxes[0].title, QCoreApplication::applicationName());
    QCOMPARE(boxes[0].nButtons, 1);
    QCOMPARE(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

// Clicks into a box and selects all its text, ready to type over it.
inline void SelectAllIn(QLineEdit* pEdit) {
    QTest::mouseClick(pEdit, Qt::LeftButton);
    PressKey(pEdit, Qt::Key_A, Qt::ControlModifier);
}

// How far a window's frame may land from where it belongs: the frame is measured once the
// window manager has put it up, so only the rounding of a scaled screen is left.
inline int PlacementSlack() {
    return 2;
}

// Waits until the window manager has framed a window; the frame is known from then on. A
// platform with no window manager has no frame to wait for.
inline bool WaitForFrame(QWidget* pWindow) {
    if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
        return true;
    return QTest::qWaitFor([pWindow] { return !pWindow->windowHandle()->frameMargins().isNull(); });
}

// A window's frame, title bar included, as the window manager reports it now.
inline QRect FrameOf(const QWidget* pWindow) {
    return pWindow->windowHandle()->frameGeometry();
}

// Where the window system last said a window is. A window moves some time after the
// program asks, and only the window system's report says when it has.
class ReportedPosition : public QObject {
public:
    explicit ReportedPosition(const QWidget* pWindow) : m_pWindow(pWindow->windowHandle()) {
        m_pWindow->installEventFilter(this);
    }

    bool WaitUntilAt(QPoint at) {
        return QTest::qWaitFor([this, at] { return m_reported == at; });
    }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
        if (pWatched == m_pWindow && pEvent->type() == QEvent::Move)
            m_reported = static_cast<QMoveEvent*>(pEvent)->pos();
        return false;
    }

private:
    QWindow* m_pWindow;
    std::optional<QPoint> m_reported;
};

// Moves a window by an offset the way a player dragging its title bar does: the window
// manager moves it, at the request of another program. True once the program knows.
inline bool MoveThroughTheWindowManager(const QWidget* pWindow, QPoint offset) {
    const QPoint to = pWindow->windowHandle()->position() + offset;
    const QPoint native = to * pWindow->devicePixelRatio();
    ReportedPosition reported(pWindow);
    const int nStatus = QProcess::execute(
        QStringLiteral("xdotool"), {QStringLiteral("windowmove"), QString::number(pWindow->winId()),
                                    QString::number(native.x()), QString::number(native.y())});
    return nStatus == 0 && reported.WaitUntilAt(to);
}

// Gives a window a frame of other extents, as a window manager does when it has framed the
// window only after it came up: it publishes the frame's sides, left, right, top, bottom.
inline bool ReframeAsTheWindowManager(const QWidget* pWindow, const QMargins& frame) {
    const QMargins native = frame * pWindow->devicePixelRatio();
    const QString sides = QStringLiteral("%1, %2, %3, %4")
                              .arg(native.left())
                              .arg(native.right())
                              .arg(native.top())
                              .arg(native.bottom());
    const int nStatus = QProcess::execute(
        QStringLiteral("xprop"),
        {QStringLiteral("-id"), QString::number(pWindow->winId()), QStringLiteral("-f"),
         QStringLiteral("_NET_FRAME_EXTENTS"), QStringLiteral("32c"), QStringLiteral("-set"),
         QStringLiteral("_NET_FRAME_EXTENTS"), sides});
    return nStatus == 0 && QTest::qWaitFor([pWindow, frame] {
               return pWindow->windowHandle()->frameMargins() == frame;
           });
}

// What is wrong with where a frame lies, or nothing: it must be centred on over, except
// that it stays inside the available area, and a frame longer than the area starts at its
// top or left edge, so that the title bar can be reached.
inline QString PlacementFault(const QRect& frame, const QRect& over, const QRect& available) {
    struct Axis {
        const char* name;
        int nStart, nLength, nOverStart, nOverLength, nAreaStart, nAreaLength;
    };
    const Axis axes[] = {
        {"x", frame.x(), frame.width(), over.x(), over.width(), available.x(), available.width()},
        {"y", frame.y(), frame.height(), over.y(), over.height(), available.y(),
         available.height()},
    };
    for (const Axis& a : axes) {
        const double centred = a.nOverStart + (a.nOverLength - a.nLength) / 2.0;
        const double wanted = std::max<double>(
            a.nAreaStart, std::min<double>(centred, a.nAreaStart + a.nAreaLength - a.nLength));
        if (std::abs(a.nStart - wanted) > PlacementSlack()) {
            return QStringLiteral("the frame starts at %1 = %2, not %3 (%4 long, over %5 to %6, "
                                  "on a screen from %7 to %8)")
                .arg(QLatin1String(a.name))
                .arg(a.nStart)
                .arg(wanted)
                .arg(a.nLength)
                .arg(a.nOverStart)
                .arg(a.nOverStart + a.nOverLength)
                .arg(a.nAreaStart)
                .arg(a.nAreaStart + a.nAreaLength);
        }
    }
    return {};
}

// The base of the window suites: every test is a fresh run of the program, with a new
// main window, shown and active, and a watch on modal windows.
class WindowTestBase : public QObject {
protected:
    void StartRun() {
        m_pMain = std::make_unique<CVarnelleDlg>();
        QVERIFY(m_pMain->Create());
        m_pDlg = WidgetsOf(*m_pMain);
        QVERIFY(m_pDlg != nullptr);
        m_pWatch = std::make_unique<ModalWatch>();
        m_pDlg->show();
        QVERIFY(WaitUntilActive(m_pDlg));
    }

    // Fails the test when a message box or a dialog came up that it did not expect.
    void FinishRun() {
        QVERIFY2(m_pWatch->TakeBoxes().isEmpty(), "a message box nobody expected");
        QVERIFY2(m_pWatch->TakeUnexpected().isEmpty(), "a dialog nobody expected");
        m_pWatch.reset();
        m_pDlg = nullptr;
        m_pMain.reset();
    }

    const CCorruptionRecord& Record() const { return m_pMain->Record(); }

    std::unique_ptr<CVarnelleDlg> m_pMain; // the main window as the application has it
    CWidgetDialog* m_pDlg = nullptr;       // and its widgets, as the player meets them
    std::unique_ptr<ModalWatch> m_pWatch;
};
