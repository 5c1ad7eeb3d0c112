/*
 * Builds the callbacks a test queues to answer a modal window: each checks the window's type,
 * waits for it, then works it with real clicks and keys.
 */
#pragma once

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <functional>

#include "tests/key_input.h"
#include "tests/qt/modal_watch.h"

// Types a path into a file dialog's name box and presses its accepting button.
inline std::function<void(QWidget*)> ChooseFile(const QString& path) {
    return [path](QWidget* pModal) {
        auto* pDialog = qobject_cast<QFileDialog*>(pModal);
        // A failed check returns from this callback alone, leaving the dialog open.
        QVERIFY2(pDialog != nullptr, "a file dialog was expected");
        WaitForBox(pDialog);
        // These object names belong to Qt's own file dialog, so native dialogs must be turned off.
        auto* pName = pDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(pName != nullptr);
        QTest::mouseClick(pName, Qt::LeftButton);
        // Selects any suggested name, so the typed path replaces it.
        PressKey(pName, Qt::Key_A, Qt::ControlModifier);
        TypeText(pName, path);
        auto* pButtons = pDialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QVERIFY(pButtons != nullptr);
        // Stands in when no button has the accept role.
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
    // Held by reference: seen must outlive the callback.
    return [&seen, button](QWidget* pModal) {
        auto* pBox = qobject_cast<QMessageBox*>(pModal);
        QVERIFY2(pBox != nullptr, "a message box was expected");
        WaitForBox(pBox);
        // Read before the click, which may close the box.
        seen = pBox->text();
        QAbstractButton* pButton = pBox->button(button);
        QVERIFY(pButton != nullptr);
        QTest::mouseClick(pButton, Qt::LeftButton);
    };
}
