#include "qt/widget_dialog.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QToolTip>
#include <QValidator>

#include "app/dialog.h"
#include "qt/group_box.h"
#include "qt/message_box.h"
#include "qt/program_icon.h"
#include "qt/qt_text.h"
#include "qt/window_placement.h"
#include "res/dialog_template.h"
#include "res/dialog_units.h"
#include "res/resource.h"
#include "translation/translate.h"

namespace {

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

// Dialog units of the font the dialog is shown in.
DialogUnits UnitsOf(const QFontMetrics& fm) {
    return DialogUnits(fm.horizontalAdvance(QLatin1String(DialogUnits::kAlphabet)), fm.height());
}

// The width a push button needs for its caption between its frame and margins (its size
// hint is wider: styles give every button a minimum width).
int CaptionWidth(const QPushButton* pButton) {
    const QStyle* pStyle = pButton->style();
    return pButton->fontMetrics().horizontalAdvance(pButton->text()) +
           pStyle->pixelMetric(QStyle::PM_ButtonMargin) +
           2 * pStyle->pixelMetric(QStyle::PM_DefaultFrameWidth);
}

// A template's text as the player reads it.
QString Shown(std::string_view context, std::string_view text) {
    return ToQString(Translate(context, text));
}

QWidget* MakeControl(const ControlTemplate& control, std::string_view context, QWidget* pParent) {
    const QString text = control.text.empty() ? QString() : Shown(context, control.text);
    switch (control.kind) {
    case ControlKind::Label: {
        auto* pLabel = new QLabel(text, pParent);
        pLabel->setTextFormat(Qt::PlainText);
        pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return pLabel;
    }
    case ControlKind::GroupBox:
        return new GroupBox(text, pParent);
    case ControlKind::Edit: {
        auto* pEdit = new QLineEdit(pParent);
        if (control.flags & kDigitsOnly)
            pEdit->setValidator(new DigitsValidator(pEdit));
        return pEdit;
    }
    case ControlKind::DropList: {
        auto* pList = new QComboBox(pParent);
        for (std::string_view item : control.items)
            pList->addItem(Shown(control.itemContext, item));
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

// setText leaves the caret at the end, and a box scrolls to keep its caret in view: a
// number wider than its box would show only its last digits, which read as another
// number. So a box shows the beginning of what it is given, as a native box does, with
// two exceptions that keep the player's hands where they were: a box whose whole text
// was selected (a refused entry) has all of the new text selected, and the box being
// typed in keeps its caret at the end.
void ShowInBox(QLineEdit* pEdit, const QString& text) {
    const bool bAllSelected = pEdit->hasSelectedText() && pEdit->selectedText() == pEdit->text();
    pEdit->setText(text);
    if (bAllSelected)
        pEdit->setSelection(static_cast<int>(text.size()), -static_cast<int>(text.size()));
    else if (pEdit->window()->focusWidget() != pEdit)
        pEdit->setCursorPosition(0);
}

bool IsEnter(const QKeyEvent* pKey) {
    return (pKey->key() == Qt::Key_Return || pKey->key() == Qt::Key_Enter) &&
           (pKey->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

CWidgetDialog::CWidgetDialog(const DialogTemplate& dialogTemplate, IDialogEvents& events,
                             QWidget* pParent)
    : QDialog(pParent), m_events(events) {
    setObjectName(ToQString(dialogTemplate.symbol));
    setWindowTitle(Shown(dialogTemplate.context, dialogTemplate.caption));
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (dialogTemplate.style & kMinimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    flags |= (dialogTemplate.style & kAppWindow) ? Qt::Window : Qt::Dialog;
    setWindowFlags(flags);
    setFont(DialogFont(dialogTemplate));
    BuildControls(dialogTemplate);
    ReportNotifications();
    // The template's position is 0, 0: a main window opens centred on the screen, a
    // dialog over the window that owns it.
    new WindowPlacement(this);
    // A dialog holds up the window it opens over, not every window of the program (the
    // planner goes on beside a calculator whose Set Defaults is open).
    if (pParent != nullptr)
        setWindowModality(Qt::WindowModal);
}

void CWidgetDialog::BuildControls(const DialogTemplate& dialogTemplate) {
    const DialogUnits units = UnitsOf(fontMetrics());
    setFixedSize(units.X(dialogTemplate.cx), units.Y(dialogTemplate.cy));

    QWidget* pPreviousStop = nullptr;
    QList<std::pair<QLabel*, int>> buddies;
    QList<QGroupBox*> groups;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        QWidget* pWidget = MakeControl(control, dialogTemplate.context, this);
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
        if (control.kind == ControlKind::Label || control.kind == ControlKind::CheckBox ||
            control.kind == ControlKind::DropList)
            nWidth = std::max(nWidth, pWidget->sizeHint().width());
        // So does a button whose caption a language made longer than the template's.
        if (auto* pButton = qobject_cast<QPushButton*>(pWidget))
            nWidth = std::max(nWidth, CaptionWidth(pButton));
        pWidget->setGeometry(units.X(control.x), units.Y(control.y), nWidth, nHeight);
        if (control.flags & kDisabled) {
            pWidget->setEnabled(false);
            // A disabled box here is a result: it takes no focus and no typing, but it is
            // there to be read, so its text keeps the enabled colour, not the style's faint grey.
            QPalette palette = pWidget->palette();
            palette.setColor(QPalette::Disabled, QPalette::Text,
                             palette.color(QPalette::Active, QPalette::Text));
            pWidget->setPalette(palette);
        }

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
            pWidget->setAccessibleName(Shown(dialogTemplate.context, control.accessibleName));
        if (auto* pGroup = qobject_cast<QGroupBox*>(pWidget))
            groups.append(pGroup);
    }

    // A control explains itself when the mouse rests on it (eventFilter shows it; as rich
    // text, the tip wraps).
    for (const ControlHelp& help : dialogTemplate.help) {
        if (QWidget* pControl = m_controls.value(help.nId)) {
            m_help.insert(pControl,
                          QStringLiteral("<p>%1</p>")
                              .arg(Shown(dialogTemplate.context, help.text).toHtmlEscaped()));
            pControl->installEventFilter(this);
        }
    }
    // A label names the box it is the buddy of, for screen readers and mnemonics, and
    // explains it as the box does.
    for (const auto& [pLabel, nBuddy] : buddies) {
        QWidget* pBuddy = m_controls.value(nBuddy);
        pLabel->setBuddy(pBuddy);
        pBuddy->setAccessibleName(pLabel->text());
        if (m_help.contains(pBuddy)) {
            m_help.insert(pLabel, m_help.value(pBuddy));
            pLabel->installEventFilter(this);
        }
    }
    // Boxes with the same label ("Total") are told apart by the group they sit in.
    for (QGroupBox* pGroup : groups) {
        for (QWidget* pWidget : std::as_const(m_controls)) {
            if (pGroup->geometry().contains(pWidget->geometry().center()))
                pWidget->setAccessibleDescription(pGroup->title());
        }
    }
    // Group boxes only frame their neighbours: keep them beneath, out of the mouse's way.
    for (QGroupBox* pGroup : groups) {
        pGroup->lower();
        pGroup->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

// What the user does, told to the dialog in its own terms: a pressed button, a box's
// text edited. Edits only: a box filled by the program reports nothing.
void CWidgetDialog::ReportNotifications() {
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        const int nId = it.key();
        if (auto* pButton = qobject_cast<QPushButton*>(it.value())) {
            connect(pButton, &QPushButton::clicked, this,
                    [this, nId] { m_events.OnCommand(nId, BN_CLICKED); });
        } else if (auto* pEdit = qobject_cast<QLineEdit*>(it.value())) {
            connect(pEdit, &QLineEdit::textEdited, this,
                    [this, nId] { m_events.OnCommand(nId, EN_CHANGE); });
        }
    }
    // The program carries no help pages: F1 only signals that.
    auto* pHelp = new QShortcut(QKeySequence::HelpContents, this);
    connect(pHelp, &QShortcut::activated, this, [this] {
        QApplication::beep();
        m_events.OnHelp();
    });
}

std::string CWidgetDialog::GetDlgItemText(int nId) const {
    QString text;
    if (auto* pEdit = GetDlgItem<QLineEdit>(nId))
        text = pEdit->text();
    else if (auto* pButton = GetDlgItem<QAbstractButton>(nId))
        text = pButton->text();
    else if (auto* pList = GetDlgItem<QComboBox>(nId))
        text = pList->currentText();
    return text.toStdString();
}

void CWidgetDialog::SetDlgItemText(int nId, std::string_view text) {
    if (auto* pEdit = GetDlgItem<QLineEdit>(nId))
        ShowInBox(pEdit, ToQString(text));
    else if (auto* pButton = GetDlgItem<QAbstractButton>(nId))
        pButton->setText(ToQString(text));
}

bool CWidgetDialog::IsDlgButtonChecked(int nId) const {
    auto* pButton = GetDlgItem<QAbstractButton>(nId);
    return pButton != nullptr && pButton->isChecked();
}

void CWidgetDialog::CheckDlgButton(int nId, bool bCheck) {
    if (auto* pButton = GetDlgItem<QAbstractButton>(nId))
        pButton->setChecked(bCheck);
}

int CWidgetDialog::GetCurSel(int nId) const {
    auto* pList = GetDlgItem<QComboBox>(nId);
    return pList != nullptr ? pList->currentIndex() : -1;
}

void CWidgetDialog::SetCurSel(int nId, int nIndex) {
    if (auto* pList = GetDlgItem<QComboBox>(nId))
        pList->setCurrentIndex(nIndex >= 0 && nIndex < pList->count() ? nIndex : -1);
}

void CWidgetDialog::GotoDlgCtrl(int nId) {
    QWidget* pControl = GetDlgItem(nId);
    if (pControl == nullptr)
        return;
    // Focusing a box also brings its window back to the front after a message box; a
    // window not yet shown gets the focus where it will start.
    if (isVisible())
        activateWindow();
    pControl->setFocus(Qt::OtherFocusReason);
    if (auto* pEdit = qobject_cast<QLineEdit*>(pControl))
        pEdit->selectAll();
}

void CWidgetDialog::SetIcon(int nIconId) {
    setWindowIcon(LoadProgramIcon(nIconId));
}

void CWidgetDialog::MessageBox(std::string_view text) {
    ShowWarning(this, text);
}

int CWidgetDialog::DoModal() {
    // A window closed by other means than EndDialog counts as cancelled.
    m_nResult = IDCANCEL;
    exec();
    return m_nResult;
}

void CWidgetDialog::EndDialog(int nResult) {
    m_nResult = nResult;
    if (nResult == IDOK)
        accept();
    else if (nResult == IDCANCEL)
        reject();
    else
        done(nResult);
}

bool CWidgetDialog::eventFilter(QObject* pWatched, QEvent* pEvent) {
    // Shown here rather than set as the widget's tooltip, which the accessibility layer
    // would read out as the control's description in place of the group it sits in.
    if (pEvent->type() == QEvent::ToolTip && m_help.contains(pWatched)) {
        QToolTip::showText(static_cast<QHelpEvent*>(pEvent)->globalPos(), m_help.value(pWatched),
                           static_cast<QWidget*>(pWatched));
        return true;
    }
    if (pEvent->type() == QEvent::KeyPress && IsEnter(static_cast<QKeyEvent*>(pEvent))) {
        if (auto* pButton = qobject_cast<QPushButton*>(pWatched))
            pButton->click();
        else
            m_events.OnOK();
        return true;
    }
    return QDialog::eventFilter(pWatched, pEvent);
}

void CWidgetDialog::keyPressEvent(QKeyEvent* pEvent) {
    if (pEvent->matches(QKeySequence::Cancel)) {
        m_events.OnCancel();
        return;
    }
    if (IsEnter(pEvent)) {
        m_events.OnOK();
        return;
    }
    QDialog::keyPressEvent(pEvent);
}

// The close box and the system menu's Close are the Cancel command, as Esc is; the
// window closes only if the dialog ends.
void CWidgetDialog::closeEvent(QCloseEvent* pEvent) {
    if (isVisible())
        m_events.OnCancel();
    if (isVisible())
        pEvent->ignore();
    else
        pEvent->accept();
}

std::unique_ptr<IDialogWindow> CreateDialogWindow(const DialogTemplate& dialogTemplate,
                                                  IDialogEvents& events, IDialogWindow* pParent) {
    // Every window of this program is a CWidgetDialog. The owner's widget keeps the
    // dialog over it; the dialog is gone before its owner, as dialogs nest.
    QWidget* pOwner = dynamic_cast<CWidgetDialog*>(pParent);
    return std::make_unique<CWidgetDialog>(dialogTemplate, events, pOwner);
}

CWidgetDialog* WidgetsOf(const CDialog& dlg) {
    return dynamic_cast<CWidgetDialog*>(dlg.GetWindow());
}
