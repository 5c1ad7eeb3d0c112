#pragma once

#include <QMainWindow>
#include <QString>
#include <cstddef>
#include <vector>

#include "planner/decision_panels.h"
#include "planner/empire_editor.h"
#include "planner_qt/editor_signals.h"

class CityTableModel;
class DecisionPanel;
class CorruptionMap;
class GovernmentPanel;
class HelpWindow;
class PalacePanel;
class QAction;
class QDockWidget;
class QLabel;
class QMenu;
class QSortFilterProxyModel;
class QTableView;
class SettingsPanel;
class WhatIfPanel;

// The empire planner: the cities in a table, the corruption map beside it, the settings and
// the decisions in panels around them, the empire kept in a file.
class PlannerWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit PlannerWindow(QWidget* pParent = nullptr);
    ~PlannerWindow() override;

    // Opens a file as the player's Open does, unsaved changes asked about first; false when
    // it was not opened (refused, or the player cancelled).
    bool OpenFile(const QString& path);
    bool SaveFile(const QString& path);
    // Empty for an empire never saved.
    QString FilePath() const;

    EmpireEditor& Editor() { return m_editor; }
    CityTableModel& Model() const { return *m_pModel; }
    QTableView* Table() const { return m_pTable; }
    CorruptionMap* Map() const { return m_pMap; }
    SettingsPanel* Settings() const { return m_pSettings; }
    WhatIfPanel* WhatIf() const { return m_pWhatIf; }
    PalacePanel* Palace() const { return m_pPalace; }
    GovernmentPanel* Governments() const { return m_pGovernments; }
    QLabel* SummaryLabel() const { return m_pSummary; }
    // The source row of the table's current city, or kNoCity.
    std::size_t CurrentCity() const;
    void SelectCity(std::size_t nCity);

    // The sample empire that ships with the program.
    static QString SamplePath();

protected:
    void closeEvent(QCloseEvent* pEvent) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateDocks();
    void AddGoActions();
    void PlaceOnScreen();
    void FitColumns();
    void UpdateTitle();
    void UpdateUndoActions();
    void OnEditorChanged(const EditorChange& change);
    void UpdateSummary();
    void UpdateRecentMenu();
    void RememberFile(const QString& path);
    void ShowRefusal(const QString& why);
    bool MaybeSave();
    bool ReadInto(const QString& path, const QString& shownName);

    void OnNew();
    void OnOpen();
    bool OnSave();
    bool OnSaveAs();
    void OnExportMap();
    void OnOpenSample();
    void OnAddCity();
    void OnDuplicateCity();
    void OnDeleteCities();
    void OnOpenInCalculator();
    void OnSortWorstFirst();
    void FocusFirstCity();
    void OnAbout();
    void OnHelp();
    void OnCurrentRowChanged();
    void OnMapSelected(std::size_t nCity);
    void OnCityAdded(std::size_t nCity);

    // The views hear of the editor's changes through the signals, which leave the editor
    // before it goes.
    EmpireEditor m_editor;
    EditorSignals m_signals{m_editor};
    // What the decision panels show; the What If's title cuts a long name to the window's font.
    planner::DecisionPanels m_panels;
    CityTableModel* m_pModel;
    QSortFilterProxyModel* m_pProxy;
    QTableView* m_pTable;
    CorruptionMap* m_pMap;
    SettingsPanel* m_pSettings = nullptr;
    WhatIfPanel* m_pWhatIf = nullptr;
    PalacePanel* m_pPalace = nullptr;
    GovernmentPanel* m_pGovernments = nullptr;
    QLabel* m_pSummary;
    // The panels' docks in the order of the View menu and of Ctrl+3 and on.
    std::vector<QDockWidget*> m_docks;
    QMenu* m_pRecentMenu = nullptr;
    QMenu* m_pViewMenu = nullptr;
    QString m_untitledName; // the title's name while there is no file

    QAction* m_pNewAction = nullptr;
    QAction* m_pOpenAction = nullptr;
    QAction* m_pSaveAction = nullptr;
    QAction* m_pSaveAsAction = nullptr;
    QAction* m_pExportAction = nullptr;
    QAction* m_pQuitAction = nullptr;
    QAction* m_pUndoAction = nullptr;
    QAction* m_pRedoAction = nullptr;
    QAction* m_pAddAction = nullptr;
    QAction* m_pDuplicateAction = nullptr;
    QAction* m_pDeleteAction = nullptr;
    QAction* m_pCalculatorAction = nullptr;
    QAction* m_pDistanceAction = nullptr;
    QAction* m_pZoomInAction = nullptr;
    QAction* m_pZoomOutAction = nullptr;
    QAction* m_pFitEmpireAction = nullptr;
    QAction* m_pWholeMapAction = nullptr;
    QAction* m_pSortAction = nullptr;
    QAction* m_pSampleAction = nullptr;
    QAction* m_pAboutAction = nullptr;
    QAction* m_pHelpAction = nullptr;
    HelpWindow* m_pHelp = nullptr; // made when first asked for
};
