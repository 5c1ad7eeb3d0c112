#include "planner_qt/settings_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "model/default_presets.h"
#include "model/record_fields.h"
#include "planner/panel_text.h"
#include "planner_qt/editor_signals.h"
#include "qt/qt_text.h"

namespace {

// The settings typed as numbers, in the panel's order; their ranges are the calculator's,
// their labels the core's.
constexpr int CCorruptionRecord::*kNumberSettings[] = {
    &CCorruptionRecord::m_nMapWidth,
    &CCorruptionRecord::m_nMapHeight,
    &CCorruptionRecord::m_nOptimalCities,
    &CCorruptionRecord::m_nMultip,
};

template <std::size_t N>
void FillList(QComboBox* pList, const std::array<std::string_view, N>& names) {
    for (std::string_view name : names)
        pList->addItem(ToQString(name));
}

} // namespace

SettingsPanel::SettingsPanel(EditorSignals& editor, QWidget* pParent)
    : QWidget(pParent), m_editor(editor.Editor()), m_pLevel(new QComboBox(this)),
      m_pCommercial(new QCheckBox(ToQString(planner::CommercialLabel()), this)),
      m_pGovernment(new QComboBox(this)), m_pDifficulty(new QComboBox(this)),
      m_pMap(new QComboBox(this)) {
    auto* pLayout = new QHBoxLayout(this);
    auto* pEmpire = new QGroupBox(ToQString(planner::EmpireSettingsTitle()), this);
    auto* pForm = new QFormLayout(pEmpire);
    FillList(m_pLevel, kCorruptionLevelNames);
    pForm->addRow(ToQString(planner::LevelLabel()), m_pLevel);
    for (int CCorruptionRecord::*member : kNumberSettings) {
        auto* pBox = new QSpinBox(pEmpire);
        const FieldRange range = RangeOf(member);
        pBox->setRange(range.nMin, range.nMax);
        // The value counts once the player is done with it: Enter, an arrow, or leaving.
        pBox->setKeyboardTracking(false);
        pForm->addRow(ToQString(planner::NumberSettingLabel(member)), pBox);
        m_boxes.emplace_back(member, pBox);
        connect(pBox, &QSpinBox::valueChanged, this, &SettingsPanel::OnEdited);
    }
    pForm->addRow(m_pCommercial);
    pLayout->addWidget(pEmpire, 0, Qt::AlignTop);

    auto* pDefaults = new QGroupBox(ToQString(planner::DefaultsTitle()), this);
    auto* pDefaultsForm = new QFormLayout(pDefaults);
    FillList(m_pGovernment, kGovernmentNames);
    FillList(m_pDifficulty, kLevelNames);
    FillList(m_pMap, kMapNames);
    ResetDefaults();
    pDefaultsForm->addRow(ToQString(planner::GovernmentLabel()), m_pGovernment);
    pDefaultsForm->addRow(ToQString(planner::DifficultyLabel()), m_pDifficulty);
    pDefaultsForm->addRow(ToQString(planner::MapSizeLabel()), m_pMap);
    auto* pApply = new QPushButton(ToQString(planner::ApplyDefaultsText()), pDefaults);
    pDefaultsForm->addRow(pApply);
    pLayout->addWidget(pDefaults, 0, Qt::AlignTop);

    connect(m_pLevel, &QComboBox::activated, this, &SettingsPanel::OnEdited);
    connect(m_pCommercial, &QCheckBox::clicked, this, &SettingsPanel::OnEdited);
    connect(pApply, &QPushButton::clicked, this, &SettingsPanel::OnApplyDefaults);
    connect(&editor, &EditorSignals::HasChanged, this, [this](const EditorChange& change) {
        // Another empire starts from the first choices, not from the last one's.
        if (change.kind == EditorChange::Reset)
            ResetDefaults();
        if (change.kind == EditorChange::Settings || change.kind == EditorChange::Reset)
            Show();
    });
    Show();
}

QSpinBox* SettingsPanel::Box(int CCorruptionRecord::*member) const {
    for (const auto& [each, pBox] : m_boxes) {
        if (each == member)
            return pBox;
    }
    return nullptr;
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
    for (const auto& [member, pBox] : m_boxes) {
        if (pBox->value() != settings.*member) {
            const QSignalBlocker block(pBox);
            pBox->setValue(settings.*member);
        }
    }
    m_pCommercial->setChecked(settings.m_bCommercial != 0);
}

void SettingsPanel::OnEdited() {
    CCorruptionRecord settings = m_editor.GetEmpire().settings;
    settings.m_nGovCorruption = m_pLevel->currentIndex();
    for (const auto& [member, pBox] : m_boxes)
        settings.*member = pBox->value();
    settings.m_bCommercial = m_pCommercial->isChecked() ? 1 : 0;
    Edit(settings);
}

void SettingsPanel::OnApplyDefaults() {
    CCorruptionRecord settings = m_editor.GetEmpire().settings;
    if (ApplyTo(m_pMap->currentIndex(), m_pDifficulty->currentIndex(),
                m_pGovernment->currentIndex(), settings.m_nMapWidth, settings.m_nMapHeight,
                settings.m_nOptimalCities, settings.m_nMultip, settings.m_nGovCorruption))
        Edit(settings);
}

void SettingsPanel::Edit(const CCorruptionRecord& settings) {
    m_editor.EditSettings(planner::SettingsEditText(), settings);
}
