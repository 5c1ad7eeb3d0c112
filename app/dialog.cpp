#include "app/dialog.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include "app/data_exchange.h"
#include "res/resource.h"

namespace {

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The template's font where the desktop has it; otherwise the desktop's own UI font at
// its usual size, which reads better than a shrunken one and keeps the proportions,
// since every position is measured in units of whichever font is used.
QFont DialogFont(const DialogTemplate& dialogTemplate) {
    const QString family = ToQString(dialogTemplate.fontFamily);
    if (QFontDatabase::hasFamily(family))
        return QFont(family, dialogTemplate.nPointSize);
    return QApplication::font();
}

// Lets only the characters 0 to 9 into a box, typed or pasted. The range is checked on
// reading, with a prompt, so that a refused value can still be typed and seen.
class DigitsValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override {
        const bool bDigits = std::all_of(input.cbegin(), input.cend(), [](QChar ch) {
            return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
        });
        return bDigits ? Acceptable : Invalid;
    }
};

// Converts dialog units to pixels with the font's average character width and height.
class DialogUnits {
public:
    explicit DialogUnits(const QFontMetrics& fm)
        : m_nBaseX((fm.horizontalAdvance(
                        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                        26 +
                    1) /
                   2),
          m_nBaseY(fm.height()) {}

    int X(int nUnits) const { return nUnits * m_nBaseX / 4; }
    int Y(int nUnits) const { return nUnits * m_nBaseY / 8; }

private:
    int m_nBaseX;
    int m_nBaseY;
};

QWidget* MakeControl(const ControlTemplate& control, QWidget* pParent) {
    const QString text = ToQString(control.text);
    switch (control.kind) {
    case ControlKind::Label: {
        auto* pLabel = new QLabel(text, pParent);
        pLabel->setTextFormat(Qt::PlainText);
        pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return pLabel;
    }
    case ControlKind::GroupBox:
        return new QGroupBox(text, pParent);
    case ControlKind::Edit: {
        auto* pEdit = new QLineEdit(pParent);
        if (control.flags & kDigitsOnly)
            pEdit->setValidator(new DigitsValidator(pEdit));
        return pEdit;
    }
    case ControlKind::DropList: {
        auto* pList = new QComboBox(pParent);
        for (std::string_view item : control.items)
            pList->addItem(ToQString(item));
        pList->setMaxVisibleItems(static_cast<int>(control.items.size()));
        return pList;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(text, pParent);
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto* pButton = new QPushButton(text, pParent);
        // Enter on a focused button is routed by the dialog itself; no button may take
        // the default role just by being focused.
        pButton->setAutoDefault(false);
        pButton->setDefault(control.kind == ControlKind::DefPushButton);
        return pButton;
    }
    }
    return nullptr;
}

bool IsEnter(const QKeyEvent* pKey) {
    return (pKey->key() == Qt::Key_Return || pKey->key() == Qt::Key_Enter) &&
           (pKey->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

CDialog::CDialog(const DialogTemplate& dialogTemplate, QWidget* pParent) : QDialog(pParent) {
    setObjectName(ToQString(dialogTemplate.symbol));
    setWindowTitle(ToQString(dialogTemplate.caption));
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (dialogTemplate.style & kMinimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    flags |= (dialogTemplate.style & kAppWindow) ? Qt::Window : Qt::Dialog;
    setWindowFlags(flags);
    setFont(DialogFont(dialogTemplate));
    BuildControls(dialogTemplate);
}

void CDialog::BuildControls(const DialogTemplate& dialogTemplate) {
    const DialogUnits units(fontMetrics());
    setFixedSize(units.X(dialogTemplate.cx), units.Y(dialogTemplate.cy));

    QWidget* pPreviousStop = nullptr;
    QList<std::pair<QLabel*, int>> buddies;
    QList<QGroupBox*> groups;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        QWidget* pWidget = MakeControl(control, this);
        if (!control.symbol.empty())
            pWidget->setObjectName(ToQString(control.symbol));
        int nHeight = units.Y(control.cy);
        // A drop-down list's template height includes its open list; closed, it is as
        // tall as the style makes it.
        if (control.kind == ControlKind::DropList)
            nHeight = pWidget->sizeHint().height();
        int nWidth = units.X(control.cx);
        // Texts were fitted to the template's font; in a wider one a label or check box
        // grows to the right rather than clip its text.
        if (control.kind == ControlKind::Label || control.kind == ControlKind::CheckBox)
            nWidth = std::max(nWidth, pWidget->sizeHint().width());
        pWidget->setGeometry(units.X(control.x), units.Y(control.y), nWidth, nHeight);
        if (control.flags & kDisabled)
            pWidget->setEnabled(false);

        if (control.nId > 0)
            m_controls.insert(control.nId, pWidget);
        if (control.flags & kTabStop) {
            pWidget->setFocusPolicy(Qt::StrongFocus);
            pWidget->installEventFilter(this);
            if (pPreviousStop != nullptr)
                QWidget::setTabOrder(pPreviousStop, pWidget);
            pPreviousStop = pWidget;
        } else if (control.kind != ControlKind::Label && control.kind != ControlKind::GroupBox) {
            pWidget->setFocusPolicy(Qt::NoFocus);
        }
        if (auto* pLabel = qobject_cast<QLabel*>(pWidget); pLabel && control.nBuddy != 0)
            buddies.append({pLabel, control.nBuddy});
        if (!control.accessibleName.empty())
            pWidget->setAccessibleName(ToQString(control.accessibleName));
        if (auto* pGroup = qobject_cast<QGroupBox*>(pWidget))
            groups.append(pGroup);
    }

    // A label names the box it is the buddy of, for screen readers and mnemonics.
    for (const auto& [pLabel, nBuddy] : buddies) {
        QWidget* pBuddy = m_controls.value(nBuddy);
        pLabel->setBuddy(pBuddy);
        pBuddy->setAccessibleName(pLabel->text());
    }
    // Boxes with the same label ("Total") are told apart by the group they sit in.
    for (QGroupBox* pGroup : groups) {
        for (QWidget* pWidget : std::as_const(m_controls)) {
            if (pGroup->geometry().contains(pWidget->geometry().center()))
                pWidget->setAccessibleDescription(pGroup->title());
        }
    }
    // The standard OK and Cancel buttons are routed to the dialog's own commands.
    if (auto* pOk = GetDlgItem<QPushButton>(IDOK))
        connect(pOk, &QPushButton::clicked, this, [this] { OnOK(); });
    if (auto* pCancel = GetDlgItem<QPushButton>(IDCANCEL))
        connect(pCancel, &QPushButton::clicked, this, [this] { OnCancel(); });

    // Group boxes only frame their neighbours: keep them beneath, out of the mouse's way.
    for (QGroupBox* pGroup : groups) {
        pGroup->lower();
        pGroup->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

bool CDialog::UpdateData(bool bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    const bool bWasExchanging = m_bExchanging;
    m_bExchanging = true;
    DoDataExchange(dx);
    m_bExchanging = bWasExchanging;
    return !dx.Failed();
}

void CDialog::OnOK() {
    if (UpdateData(true))
        accept();
}

void CDialog::OnCancel() {
    reject();
}

bool CDialog::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (pEvent->type() == QEvent::KeyPress && IsEnter(static_cast<QKeyEvent*>(pEvent))) {
        if (auto* pButton = qobject_cast<QPushButton*>(pWatched))
            pButton->click();
        else
            OnOK();
        return true;
    }
    return QDialog::eventFilter(pWatched, pEvent);
}

void CDialog::keyPressEvent(QKeyEvent* pEvent) {
    if (pEvent->matches(QKeySequence::Cancel)) {
        OnCancel();
        return;
    }
    if (IsEnter(pEvent)) {
        OnOK();
        return;
    }
    QDialog::keyPressEvent(pEvent);
}
