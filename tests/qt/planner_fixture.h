#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

#include "tests/key_input.h"

// Answers the modal windows a test expects, in turn, as a player would: each handler gets
// the window once it is up. A modal window nobody expected is noted and closed.
class ModalAnswers : public QObject {
public:
    ModalAnswers() {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, &ModalAnswers::Poll);
        m_timer.start();
    }

    void Expect(std::function<void(QWidget*)> handler) { m_handlers.push_back(std::move(handler)); }
    bool AllAnswered() const { return m_handlers.empty(); }
    QStringList TakeUnexpected() { return std::exchange(m_unexpected, {}); }

private:
    // A handler may open another modal window (Save in a box opens a file dialog): that one
    // is answered while the first handler still runs.
    void Poll() {
        QWidget* pModal = QApplication::activeModalWidget();
        if (pModal == nullptr || !pModal->isVisible() || m_handling.contains(pModal))
            return;
        m_handling.append(pModal);
        if (!m_handlers.empty()) {
            auto handler = std::move(m_handlers.front());
            m_handlers.pop_front();
            handler(pModal);
        } else {
            auto* pBox = qobject_cast<QMessageBox*>(pModal);
            m_unexpected << (pBox != nullptr ? pBox->text() : pModal->objectName());
            if (auto* pDialog = qobject_cast<QDialog*>(pModal))
                pDialog->reject();
        }
        m_handling.removeAll(pModal);
    }

    QTimer m_timer;
    QList<QWidget*> m_handling;
    std::deque<std::function<void(QWidget*)>> m_handlers;
    QStringList m_unexpected;
};

// A player reads the box first: it is up and active.
inline void WaitForBox(QWidget* pBox) {
    (void)QTest::qWaitFor([pBox] { return pBox->isActiveWindow(); });
}

// Types a path into a file dialog's name box and presses its accepting button.
inline std::function<void(QWidget*)> ChooseFile(const QString& path) {
    return [path](QWidget* pModal) {
        auto* pDialog = qobject_cast<QFileDialog*>(pModal);
        QVERIFY2(pDialog != nullptr, "a file dialog was expected");
        WaitForBox(pDialog);
        auto* pName = pDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(pName != nullptr);
        QTest::mouseClick(pName, Qt::LeftButton);
        PressKey(pName, Qt::Key_A, Qt::ControlModifier);
        TypeText(pName, path);
        auto* pButtons = pDialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QVERIFY(pButtons != nullptr);
        QAbstractButton* pAccept = pButtons->buttons().constFirst();
        for (QAbstractButton* pButton : pButtons->buttons()) {
            if (pButtons->buttonRole(pButton) == QDialogButtonBox::AcceptRole)
                pAccept = pButton;
        }
        QTest::mouseClick(pAccept, Qt::LeftButton);
    };
}

// Reads a message box into seen and clicks the given button.
inline std::function<void(QWidget*)> AnswerBox(QString& seen, QMessageBox::StandardButton button) {
    return [&seen, button](QWidget* pModal) {
        auto* pBox = qobject_cast<QMessageBox*>(pModal);
        QVERIFY2(pBox != nullptr, "a message box was expected");
        WaitForBox(pBox);
        seen = pBox->text();
        QAbstractButton* pButton = pBox->button(button);
        QVERIFY(pButton != nullptr);
        QTest::mouseClick(pButton, Qt::LeftButton);
    };
}
