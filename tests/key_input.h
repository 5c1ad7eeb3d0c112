#pragma once

#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

// Keys go through the window system to whatever holds the focus, as a player's would.
inline void PressKey(QWidget* pWidget, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(pWidget->window()->windowHandle(), key, modifiers);
}

inline void TypeText(QWidget* pWidget, const QString& text) {
    for (QChar ch : text)
        QTest::keyClick(pWidget->window()->windowHandle(), ch.toLatin1());
}
