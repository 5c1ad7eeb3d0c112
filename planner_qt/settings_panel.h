#pragma once

#include <QWidget>
#include <vector>

#include "model/corruption_record.h"
#include "planner/empire_settings.h"

class EditorSignals;
class EmpireEditor;
class QCheckBox;
class QComboBox;
class QSpinBox;

// The empire-wide settings, a box for each of the core's rows (planner/empire_settings.h),
// and the Set Defaults presets that fill them from a government, difficulty and map size.
// Every change is one undoable edit, made and named by the core.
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

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void Show();
    void ResetDefaults();
    void Edit(const planner::SettingRow& row, const QString& text);
    void OnApplyDefaults();

    EmpireEditor& m_editor;
    QComboBox* m_pLevel = nullptr;
    std::vector<std::pair<const planner::SettingRow*, QSpinBox*>> m_boxes;
    QCheckBox* m_pCommercial = nullptr;
    QComboBox* m_pGovernment;
    QComboBox* m_pDifficulty;
    QComboBox* m_pMap;
};
