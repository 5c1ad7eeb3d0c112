// The yardstick for the main window's start-up: a bare dialog with as many controls of
// each kind as the main window's template, made in plain code at fixed places, shown the
// same way and ended at the same moment.
#include <array>
#include <cstdio>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "bench/quit_at_first_show.h"
#include "res/varnelle_dialog.h"

namespace {

struct KindCount {
    ControlKind kind;
    int nCount;
};

// Counted from the main window's template.
constexpr std::array<KindCount, 6> kFloorControls = {{
    {ControlKind::DropList, 1},
    {ControlKind::Label, 12},
    {ControlKind::Edit, 12},
    {ControlKind::GroupBox, 5},
    {ControlKind::CheckBox, 4},
    {ControlKind::PushButton, 2},
}};
constexpr int kLevelCount = 6;

// A floor with other controls than the window would make the ratio meaningless, so the
// counts are checked against the template itself rather than trusted.
bool MatchesTemplate() {
    for (const KindCount& expected : kFloorControls) {
        int nCount = 0;
        for (const ControlTemplate& control : kVarnelleDialog.controls) {
            const ControlKind kind =
                control.kind == ControlKind::DefPushButton ? ControlKind::PushButton : control.kind;
            nCount += kind == expected.kind ? 1 : 0;
        }
        if (nCount != expected.nCount)
            return false;
    }
    return true;
}

QWidget* MakeFloorControl(ControlKind kind, QWidget* pParent) {
    switch (kind) {
    case ControlKind::Label:
        return new QLabel(QStringLiteral("Label"), pParent);
    case ControlKind::GroupBox:
        return new QGroupBox(QStringLiteral("Group"), pParent);
    case ControlKind::Edit:
        return new QLineEdit(pParent);
    case ControlKind::DropList: {
        auto* pList = new QComboBox(pParent);
        for (int nItem = 0; nItem < kLevelCount; ++nItem)
            pList->addItem(QStringLiteral("Level %1").arg(nItem));
        return pList;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(QStringLiteral("Check"), pParent);
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
        return new QPushButton(QStringLiteral("Button"), pParent);
    }
    return nullptr;
}

// Three columns of twelve, about the main window's size at the usual desktop font.
void BuildFloor(QDialog& dialog) {
    constexpr int kColumns = 3, kWidth = 100, kHeight = 30, kMargin = 10;
    dialog.setFixedSize(kMargin * 2 + kColumns * (kWidth + kMargin), 12 * (kHeight + kMargin));
    int nIndex = 0;
    for (const KindCount& entry : kFloorControls) {
        for (int n = 0; n < entry.nCount; ++n, ++nIndex) {
            QWidget* pControl = MakeFloorControl(entry.kind, &dialog);
            pControl->setGeometry(kMargin + nIndex % kColumns * (kWidth + kMargin),
                                  kMargin + nIndex / kColumns * (kHeight + kMargin), kWidth,
                                  kHeight);
        }
    }
}

} // namespace

int main(int argc, char* argv[]) {
    if (!MatchesTemplate()) {
        std::fputs("startup_floor: the main window's controls changed; recount them\n", stderr);
        return 1;
    }
    QApplication app(argc, argv);
    CQuitAtFirstShow quit(app);
    QDialog dialog;
    BuildFloor(dialog);
    dialog.exec();
    return 0;
}
