#pragma once

#include <QGuiApplication>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

// A player types into the window that has the focus. On a desktop the window manager gives
// it back to a window a moment after a box over it closes; a key sent before then reaches
// the window, but no shortcut takes it, as the program has no active window.
inline void WaitForKeyboard(QWidget* pWindow) {
    if (pWindow->isActiveWindow() || QGuiApplication::platformName() == QStringLiteral("offscreen"))
        return;
    if (!QTest::qWaitFor([pWindow] { return pWindow->isActiveWindow(); }))
        QFAIL(qPrintable(
            QStringLiteral("keys for %1, which never became active").arg(pWindow->objectName())));
}

// Keys go through the window system to whatever holds the focus, as a player's would.
inline void PressKey(QWidget* pWidget, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    WaitForKeyboard(pWidget->window());
    QTest::keyClick(pWidget->window()->windowHandle(), key, modifiers);
}

inline void TypeText(QWidget* pWidget, const QString& text) {
    WaitForKeyboard(pWidget->window());
    for (QChar ch : text)
        QTest::keyClick(pWidget->window()->windowHandle(), ch.toLatin1());
}

// Waits until a window is active and stays so. On a desktop the window manager may pass
// the activation around for a moment after a window appears (to the window it focused
// before, then back to the modal one), and a key pressed in that moment goes astray.
inline bool WaitUntilActive(QWidget* pWindow) {
    if (!QTest::qWaitForWindowActive(pWindow))
        return false;
    if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
        return true;
    constexpr int kSteadyPolls = 5;
    int nSteady = 0;
    for (int i = 0; i < 500 && nSteady < kSteadyPolls; ++i) {
        QTest::qWait(10);
        nSteady = pWindow->isActiveWindow() ? nSteady + 1 : 0;
    }
    return nSteady == kSteadyPolls;
}
