#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <utility>

// What a message box said, taken while it was open.
struct SeenBox {
    QString text;
    QString title;
    QMessageBox::Icon icon;
    QList<QAbstractButton*>::size_type nButtons;
    QMessageBox::StandardButtons buttons;
    QWidget* pParent;
    QStringList buttonTexts; // in the order the box lays them out
};

// A player reads a box first: it is up and active. (qWaitForWindowActive would not do: a box
// counts as active while its owner is.)
inline void WaitForBox(QWidget* pBox) {
    (void)QTest::qWaitFor([pBox] { return pBox->isActiveWindow(); });
}

// Watches for modal windows while a test drives a program, and answers them as a player
// would. The windows a test expects go in turn to the handlers it gave (Expect), each once
// the window is up. Otherwise a message box is read and answered with Enter; a dialog goes to
// the one handler armed for the next dialog (WhenDialogOpens), or, unexpected, is rejected
// and noted. A handler may open another modal window (Save in a box opens a file dialog):
// that one is answered while the first handler still runs.
class ModalWatch : public QObject {
public:
    ModalWatch() {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, &ModalWatch::Poll);
        m_timer.start();
    }

    void Expect(std::function<void(QWidget*)> handler) { m_handlers.push_back(std::move(handler)); }
    bool AllAnswered() const { return m_handlers.empty(); }
    void WhenDialogOpens(std::function<void(QWidget*)> handler) {
        m_dialogHandler = std::move(handler);
    }
    // The key that answers each message box: Enter, unless the test picks another one
    // that presses the box's OK; a picked key goes to whatever has the focus in the box.
    void AnswerBoxesWith(std::function<Qt::Key()> chooseKey) { m_chooseKey = std::move(chooseKey); }

    QList<SeenBox> TakeBoxes() { return std::exchange(m_boxes, {}); }
    QStringList TakeUnexpected() { return std::exchange(m_unexpected, {}); }

private:
    void Poll() {
        QWidget* pModal = QApplication::activeModalWidget();
        if (pModal == nullptr || !pModal->isVisible() || m_handling.contains(pModal))
            return;
        m_handling.append(pModal);
        // Started again, the timer goes on polling while the handler runs: a timer does not
        // fire again inside its own timeout, and a handler's click may bring up another window
        // at once (a file dialog asking before it replaces a file).
        m_timer.start();
        auto* pBox = qobject_cast<QMessageBox*>(pModal);
        if (!m_handlers.empty()) {
            auto handler = std::move(m_handlers.front());
            m_handlers.pop_front();
            handler(pModal);
        } else if (pBox != nullptr) {
            Answer(pBox);
        } else if (m_dialogHandler) {
            std::exchange(m_dialogHandler, {})(pModal);
        } else if (auto* pDialog = qobject_cast<QDialog*>(pModal)) {
            m_unexpected.append(pDialog->objectName());
            pDialog->reject();
        }
        m_handling.removeAll(pModal);
    }

    void Answer(QMessageBox* pBox) {
        QStringList buttonTexts;
        for (const QAbstractButton* pButton : pBox->buttons())
            buttonTexts << pButton->text();
        m_boxes.append({pBox->text(), pBox->windowTitle(), pBox->icon(), pBox->buttons().size(),
                        pBox->standardButtons(), pBox->parentWidget(), buttonTexts});
        if (m_chooseKey) {
            // The picked key goes to the box's OK, focused once the box is active.
            WaitForBox(pBox);
            QTest::keyClick(pBox->windowHandle(), m_chooseKey());
        } else {
            QTest::keyClick(pBox, Qt::Key_Enter);
        }
    }

    QTimer m_timer;
    QList<QWidget*> m_handling;
    std::deque<std::function<void(QWidget*)>> m_handlers;
    std::function<void(QWidget*)> m_dialogHandler;
    std::function<Qt::Key()> m_chooseKey;
    QList<SeenBox> m_boxes;
    QStringList m_unexpected;
};
