#pragma once

#include <QWidget>
#include <vector>

#include "model/corruption_record.h"

class EditorSignals;
class EmpireEditor;
class QCheckBox;
class QComboBox;
class QSpinBox;

// The empire-wide settings: level, map size, optimal count, multiplier and Commercial Civ,
// and the Set Defaults presets that fill them from a government, difficulty and map size.
// Every change is one undoable edit.
class SettingsPanel : public QWidget {
    Q_OBJECT

public:
    explicit SettingsPanel(EditorSignals& editor, QWidget* pParent = nullptr);

    QComboBox* LevelList() const { return m_pLevel; }
    QSpinBox* Box(int CCorruptionRecord::*member) const;
    QCheckBox* CommercialBox() const { return m_pCommercial; }
    QComboBox* GovernmentList() const { return m_pGovernment; }
    QComboBox* DifficultyList() const { return m_pDifficulty; }
    QComboBox* MapList() const { return m_pMap; }

private:
    void Show();
    void ResetDefaults();
    void OnEdited();
    void OnApplyDefaults();
    void Edit(const CCorruptionRecord& settings);

    EmpireEditor& m_editor;
    QComboBox* m_pLevel;
    std::vector<std::pair<int CCorruptionRecord::*, QSpinBox*>> m_boxes;
    QCheckBox* m_pCommercial;
    QComboBox* m_pGovernment;
    QComboBox* m_pDifficulty;
    QComboBox* m_pMap;
};
