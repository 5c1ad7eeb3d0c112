#pragma once

#include <QAbstractTableModel>
#include <QTimer>
#include <QWidget>
#include <cstddef>

#include "model/empire.h"
#include "planner/decision_panels.h"

class EditorSignals;
struct EditorChange;
class QAbstractItemView;
class QLabel;
class QPushButton;
class QTableView;
class QTreeView;

// The decisions the planner supports, one panel each, kept up to date with the empire: each
// shows what the core's presenter (planner/decision_panels.h) gives for it.

// A panel's table in Qt's roles, as the presenter last gave it: a view reads the table it
// shows, not one the presenter has worked out since.
class PanelModel : public QAbstractTableModel {
    Q_OBJECT

public:
    PanelModel(planner::DecisionPanels& panels, planner::Panel panel, QObject* pParent);

    // The presenter's table anew; rows and columns stay where its shape has not changed.
    void Refresh();
    const planner::PanelTable& Shown() const { return m_table; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int nRole = Qt::DisplayRole) const override;
    QVariant headerData(int nSection, Qt::Orientation orientation,
                        int nRole = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    planner::DecisionPanels& m_panels;
    planner::Panel m_panel;
    planner::PanelTable m_table;
};

// What every panel does with its view: the core's table shown, its current row marked, a row
// the player chooses handed to the core (and its city selected everywhere), and a row
// activated (a double-click, Enter) acted on.
class DecisionPanel : public QWidget {
    Q_OBJECT

public:
    PanelModel* Model() const { return m_pModel; }
    // The words over the table; none for a panel without them.
    QLabel* Summary() const { return m_pSummary; }
    // Brings the panel up to date now.
    void Refresh();

signals:
    // The player chose a row about the city: it is selected everywhere.
    void CityChosen(std::size_t nCity);

protected:
    DecisionPanel(planner::DecisionPanels& panels, planner::Panel panel, QWidget* pParent);
    // The view showing the model, wired to the presenter; bSettle waits for the empire to stop
    // changing (a drag) before the table is worked out again.
    void Wire(EditorSignals& editor, QAbstractItemView* pView, bool bSettle);
    virtual void Shown() {}

    planner::DecisionPanels& m_panels;
    planner::Panel m_panel;
    PanelModel* m_pModel;
    QLabel* m_pSummary = nullptr;

private:
    QAbstractItemView* m_pView = nullptr;
    QTimer m_timer;
    bool m_bShowing = false; // the table is being shown: its current row is no one's choice
};

// The selected city's what-if table: each level against 0 to 3 more buildings, for the empire
// with no Forbidden Palace and as it is.
class WhatIfPanel : public DecisionPanel {
    Q_OBJECT

public:
    WhatIfPanel(EditorSignals& editor, planner::DecisionPanels& panels, QWidget* pParent = nullptr);
    void SetCity(std::size_t nCity);
    QTableView* Table() const { return m_pTable; }
    QPushButton* CalculatorButton() const { return m_pCalculator; }

signals:
    void OpenInCalculator();

private:
    void Shown() override;

    QTableView* m_pTable;
    QPushButton* m_pCalculator;
};

// The best Forbidden Palace sites, lowest average corruption first; double-clicking a site
// moves the palace there. The ranking tries every city, so it waits until the empire has
// stopped changing for a moment (a drag) before it runs.
class PalacePanel : public DecisionPanel {
    Q_OBJECT

public:
    PalacePanel(EditorSignals& editor, planner::DecisionPanels& panels, QWidget* pParent = nullptr);
    QTreeView* Sites() const { return m_pSites; }

private:
    void Shown() override;

    QTreeView* m_pSites;
};

// The cities' average corruption under each government's level, the current one marked.
class GovernmentPanel : public DecisionPanel {
    Q_OBJECT

public:
    GovernmentPanel(EditorSignals& editor, planner::DecisionPanels& panels,
                    QWidget* pParent = nullptr);
    QTableView* Table() const { return m_pTable; }

private:
    QTableView* m_pTable;
};

// Where the next anti-corruption building saves most, a city to a row; double-clicking a row
// (or Enter on it) adds a building there. Waits, as the palace sites do, for a drag to end.
class NextBuildingPanel : public DecisionPanel {
    Q_OBJECT

public:
    NextBuildingPanel(EditorSignals& editor, planner::DecisionPanels& panels,
                      QWidget* pParent = nullptr);
    QTreeView* Cities() const { return m_pCities; }

private:
    void Shown() override;

    QTreeView* m_pCities;
};
