#pragma once

#include <QTimer>
#include <QWidget>
#include <cstddef>

#include "model/empire.h"

class EditorSignals;
class EmpireEditor;
struct EditorChange;
class QLabel;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The decisions the planner supports, one panel each, kept up to date with the empire.

// The selected city's what-if table: each level against 0 to 3 more buildings, for the empire
// with no Forbidden Palace and as it is.
class WhatIfPanel : public QWidget {
    Q_OBJECT

public:
    explicit WhatIfPanel(EditorSignals& editor, QWidget* pParent = nullptr);
    void SetCity(std::size_t nCity);
    QTableWidget* Table() const { return m_pTable; }
    QPushButton* CalculatorButton() const { return m_pCalculator; }

signals:
    void OpenInCalculator();

private:
    void Refresh();

    EmpireEditor& m_editor;
    std::size_t m_nCity = kNoCity;
    QLabel* m_pTitle;
    QTableWidget* m_pTable;
    QPushButton* m_pCalculator;
};

// The best Forbidden Palace sites, lowest average corruption first; double-clicking a site
// moves the palace there. The ranking tries every city, so it waits until the empire has
// stopped changing for a moment (a drag) before it runs.
class PalacePanel : public QWidget {
    Q_OBJECT

public:
    explicit PalacePanel(EditorSignals& editor, QWidget* pParent = nullptr);
    QTreeWidget* Sites() const { return m_pSites; }
    // Brings the ranking up to date now.
    void Refresh();

private:
    void OnSiteActivated(QTreeWidgetItem* pItem);

    EmpireEditor& m_editor;
    QLabel* m_pSummary;
    QTreeWidget* m_pSites;
    QTimer m_timer;
};

// The cities' average corruption under each government's level, the current one marked.
class GovernmentPanel : public QWidget {
    Q_OBJECT

public:
    explicit GovernmentPanel(EditorSignals& editor, QWidget* pParent = nullptr);
    QTableWidget* Table() const { return m_pTable; }
    void Refresh();

private:
    EmpireEditor& m_editor;
    QTableWidget* m_pTable;
    QTimer m_timer;
};

// Where the next anti-corruption building saves most, a city to a row; double-clicking a row
// (or Enter on it) adds a building there. Waits, as the palace sites do, for a drag to end.
class NextBuildingPanel : public QWidget {
    Q_OBJECT

public:
    explicit NextBuildingPanel(EditorSignals& editor, QWidget* pParent = nullptr);
    QTreeWidget* Cities() const { return m_pCities; }
    void Refresh();

private:
    void OnCityActivated(QTreeWidgetItem* pItem);

    EmpireEditor& m_editor;
    QLabel* m_pSummary;
    QTreeWidget* m_pCities;
    QTimer m_timer;
};
