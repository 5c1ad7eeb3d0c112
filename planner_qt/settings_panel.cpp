/*
 * Builds one input per row of planner::kSettingRows and keeps those inputs and the empire's
 * settings in step. A player's change goes through Edit to the core as text; the editor's
 * HasChanged signal comes back and Show copies the settings into the inputs. The three preset
 * lists stand apart: choosing in them changes nothing until the button passes their positions to
 * the core. Undo and Redo keys pressed in a number box are handed on to the window unless the box
 * holds text not yet counted.
 */
#include "planner_qt/settings_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "model/default_presets.h"
#include "planner/action_text.h"
#include "planner/panel_actions.h"
#include "planner/panel_text.h"
#include "planner_qt/editor_signals.h"
#include "qt/qt_text.h"

namespace {

// Items keep the order of names, since OnApplyDefaults passes an item's position, not its text, to
// the core.
template <std::size_t N>
void FillList(QComboBox* pList, std::string_view context,
              const std::array<std::string_view, N>& names) {
    for (std::string_view name : names)
        pList->addItem(ToQString(planner::PresetName(context, name)));
}

} // namespace

SettingsPanel::SettingsPanel(EditorSignals& editor, QWidget* pParent)
    : QWidget(pParent), m_editor(editor.Editor()), m_pGovernment(new QComboBox(this)),
      m_pDifficulty(new QComboBox(this)), m_pMap(new QComboBox(this)) {
    auto* pLayout = new QHBoxLayout(this);
    auto* pEmpire = new QGroupBox(ToQString(planner::EmpireSettingsTitle()), this);
    auto* pForm = new QFormLayout(pEmpire);
    // The lambdas below keep a reference to the row itself, so the rows must outlive the panel, as
    // this namespace-level table does.
    for (const planner::SettingRow& row : planner::kSettingRows) {
        const QString label = ToQString(planner::SettingLabel(row));
        QWidget* pInput = nullptr;
        switch (planner::SettingKind(row)) {
        case FieldKind::Level:
            m_pLevel = new QComboBox(pEmpire);
            for (const std::string& name : planner::LevelNames())
                m_pLevel->addItem(ToQString(name));
            pForm->addRow(label, m_pLevel);
            // The position in the list is the setting's value, so the names must come in value
            // order. activated comes only from the player's choice, not from setCurrentIndex in
            // Show.
            connect(m_pLevel, &QComboBox::activated, this,
                    [this, &row](int nLevel) { Edit(row, QString::number(nLevel)); });
            pInput = m_pLevel;
            break;
        case FieldKind::Flag:
            m_pCommercial = new QCheckBox(label, pEmpire);
            pForm->addRow(m_pCommercial);
            connect(m_pCommercial, &QCheckBox::clicked, this, [this, &row](bool bChecked) {
                Edit(row, bChecked ? QStringLiteral("1") : QStringLiteral("0"));
            });
            pInput = m_pCommercial;
            break;
        case FieldKind::Number:
        case FieldKind::Result: {
            auto* pBox = new QSpinBox(pEmpire);
            const FieldRange range = planner::SettingRange(row);
            pBox->setRange(range.nMin, range.nMax);
            // The value counts once the player is done with it: Enter, an arrow, or leaving.
            pBox->setKeyboardTracking(false);
            pForm->addRow(label, pBox);
            m_boxes.emplace_back(&row, pBox);
            pBox->installEventFilter(this);
            // Unlike clicked and activated, valueChanged also follows a setValue from code, which
            // is why Show blocks it.
            connect(pBox, &QSpinBox::valueChanged, this,
                    [this, &row](int nValue) { Edit(row, QString::number(nValue)); });
            pInput = pBox;
            break;
        }
        }
        pInput->setToolTip(ToQString(planner::SettingTip(row)));
        // Named by the file's column, as the page names its box.
        pInput->setObjectName(ToQString(std::string(planner::SettingColumn(row))));
    }
    pLayout->addWidget(pEmpire, 0, Qt::AlignTop);

    auto* pDefaults = new QGroupBox(ToQString(planner::DefaultsTitle()), this);
    auto* pDefaultsForm = new QFormLayout(pDefaults);
    FillList(m_pGovernment, kGovernmentContext, kGovernmentNames);
    FillList(m_pDifficulty, kLevelContext, kLevelNames);
    FillList(m_pMap, kMapContext, kMapNames);
    ResetDefaults();
    pDefaultsForm->addRow(ToQString(planner::GovernmentLabel()), m_pGovernment);
    pDefaultsForm->addRow(ToQString(planner::DifficultyLabel()), m_pDifficulty);
    pDefaultsForm->addRow(ToQString(planner::MapSizeLabel()), m_pMap);
    auto* pApply = new QPushButton(ToQString(planner::ApplyDefaultsText()), pDefaults);
    pDefaultsForm->addRow(pApply);
    pLayout->addWidget(pDefaults, 0, Qt::AlignTop);

    connect(pApply, &QPushButton::clicked, this, &SettingsPanel::OnApplyDefaults);
    connect(&editor, &EditorSignals::HasChanged, this, [this](const EditorChange& change) {
        // Another empire starts from the first choices, not from the last one's.
        if (change.kind == EditorChange::Reset)
            ResetDefaults();
        if (change.kind == EditorChange::Settings || change.kind == EditorChange::Reset)
            Show();
    });
    // The empire already in the editor sent no signal to this panel, so the inputs are filled once
    // by hand.
    Show();
}

// Null for a member without a number box, such as the level or the commercial flag, which have
// inputs of their own.
QSpinBox* SettingsPanel::Box(int CCorruptionRecord::*member) const {
    for (const auto& [pRow, pBox] : m_boxes) {
        if (pRow->member == member)
            return pBox;
    }
    return nullptr;
}

// Undo and Redo in a box with nothing typed since its value counted are the planner's, as on
// the page: the box's own would take back only its text, and leave the empire as it was.
bool SettingsPanel::eventFilter(QObject* pWatched, QEvent* pEvent) {
    auto* pBox = qobject_cast<QSpinBox*>(pWatched);
    if (pBox == nullptr || pEvent->type() != QEvent::ShortcutOverride)
        return QWidget::eventFilter(pWatched, pEvent);
    QLocale shown = pBox->locale(); // as the box writes its value
    // The box writes 1200 without a separator; a locale that groups digits would give 1,200 here,
    // and the texts would never match.
    shown.setNumberOptions(shown.numberOptions() | QLocale::OmitGroupSeparator);
    // With keyboard tracking off, value() stays at the last counted number while the player types:
    // 15 typed over 12 differs from "12", so the key stays with the box and undoes the typing.
    if (pBox->cleanText() != shown.toString(pBox->value()))
        return QWidget::eventFilter(pWatched, pEvent);
    const QKeySequence pressed(static_cast<QKeyEvent*>(pEvent)->keyCombination());
    for (ActionWord action : {ActionWord::Undo, ActionWord::Redo}) {
        for (std::string_view shortcut :
             {planner::ActionShortcut(action), planner::OtherActionShortcut(action)}) {
            if (!shortcut.empty() &&
                QKeySequence(ToQString(shortcut), QKeySequence::PortableText) == pressed) {
                // An accepted ShortcutOverride would make the key an ordinary key press for the
                // box. Returning true keeps the box from seeing the event and accepting it after
                // all.
                pEvent->ignore(); // not the box's: the window's shortcut takes it
                return true;
            }
        }
    }
    return QWidget::eventFilter(pWatched, pEvent);
}

void SettingsPanel::ResetDefaults() {
    m_pGovernment->setCurrentIndex(g_nGovernmentChoice);
    m_pDifficulty->setCurrentIndex(g_nLevelChoice);
    m_pMap->setCurrentIndex(g_nMapChoice);
}

void SettingsPanel::Show() {
    const CCorruptionRecord& settings = m_editor.GetEmpire().settings;
    const QSignalBlocker levelBlock(m_pLevel);
    m_pLevel->setCurrentIndex(settings.m_nGovCorruption);
    for (const auto& [pRow, pBox] : m_boxes) {
        // A box already at its setting is left alone, because setValue would also overwrite text
        // half typed in it. Where the value differs, the signal is blocked, or the new value would
        // return through Edit as if the player had entered it.
        if (pBox->value() != settings.*pRow->member) {
            const QSignalBlocker block(pBox);
            pBox->setValue(settings.*pRow->member);
        }
    }
    m_pCommercial->setChecked(settings.m_bCommercial != 0);
}

// A result from EditSetting means a refusal. After an accepted edit the redraw comes from the
// HasChanged handler instead.
void SettingsPanel::Edit(const planner::SettingRow& row, const QString& text) {
    // A box holds only what its range allows, so the core refuses nothing typed here; were
    // it to, the box shows the setting as it stays.
    if (planner::EditSetting(m_editor, row, text.toStdString()))
        Show();
}

void SettingsPanel::OnApplyDefaults() {
    planner::ApplyDefaults(m_editor, {.nGovernment = m_pGovernment->currentIndex(),
                                      .nDifficulty = m_pDifficulty->currentIndex(),
                                      .nMap = m_pMap->currentIndex()});
}
