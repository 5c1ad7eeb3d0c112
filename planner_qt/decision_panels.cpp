#include "planner_qt/decision_panels.h"

#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtMath>

#include "planner_qt/editor_signals.h"
#include "planner_qt/plain_text.h"
#include "planner_qt/shown_name.h"
#include "planner_qt/wrapping_header.h"
#include "qt/qt_text.h"

namespace {

// The wait after the last change before an empire-wide question is asked again.
constexpr int kSettleMs = 150;

// A small table of the panels, shown whole: its headings wrap where that saves width, its rows
// are as high as the city table's, and it holds the panel as large as all its cells, so that a
// panel too small for it scrolls as a whole rather than cutting a column short.
void ShowWhole(QTableView* pTable) {
    pTable->setHorizontalHeader(new WrappingHeader(Qt::AlignCenter, pTable));
    pTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    pTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    pTable->verticalHeader()->setDefaultSectionSize(pTable->fontMetrics().height() + 6);
    pTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pTable->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    pTable->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// A ranking of the panels, one city a row: its headings wrap where that saves width, and it is
// held as wide as its columns and the scroll bar beside them, so that no column is cut short;
// its rows scroll.
void ShowColumnsWhole(QTreeView* pTree) {
    pTree->setHeader(new WrappingHeader(Qt::AlignCenter, pTree));
    // A stretched last column would hold the list as wide as the panel ever was.
    pTree->header()->setStretchLastSection(false);
    pTree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pTree->setRootIsDecorated(false);
    pTree->setUniformRowHeights(true);
}

// Called once the rows are shown: the columns fitted to them, a long name cut short in its
// cell rather than pushing the numbers out of sight.
void HoldColumnsWhole(QTreeView* pTree, const planner::PanelTable& table) {
    const int nMaxName = qCeil(MaxNameWidth(QFontMetricsF(pTree->font())));
    for (int nColumn = 0; nColumn < pTree->model()->columnCount(); ++nColumn) {
        pTree->resizeColumnToContents(nColumn);
        if (table.columns[static_cast<std::size_t>(nColumn)].bName &&
            pTree->columnWidth(nColumn) > nMaxName)
            pTree->setColumnWidth(nColumn, nMaxName);
    }
    pTree->setMinimumWidth(pTree->header()->length() + 2 * pTree->frameWidth() +
                           pTree->verticalScrollBar()->sizeHint().width());
}

bool SameHeadings(const planner::PanelTable& a, const planner::PanelTable& b) {
    return std::equal(a.columns.begin(), a.columns.end(), b.columns.begin(), b.columns.end(),
                      [](const planner::PanelColumn& x, const planner::PanelColumn& y) {
                          return x.heading == y.heading && x.tip == y.tip;
                      });
}

bool SameRow(const planner::PanelRow& a, const planner::PanelRow& b) {
    return a.heading == b.heading && a.cells == b.cells && a.tips == b.tips &&
           a.bEmphasis == b.bEmphasis;
}

} // namespace

PanelModel::PanelModel(planner::DecisionPanels& panels, planner::Panel panel, QObject* pParent)
    : QAbstractTableModel(pParent), m_panels(panels), m_panel(panel), m_table(panels.Table(panel)) {
}

void PanelModel::Refresh() {
    planner::PanelTable table = m_panels.Table(m_panel);
    if (table.rows.size() != m_table.rows.size() ||
        table.columns.size() != m_table.columns.size()) {
        beginResetModel();
        m_table = std::move(table);
        endResetModel();
        return;
    }
    const bool bHeadings = !SameHeadings(table, m_table);
    // Only the rows that changed are drawn again: during a drag the What If changes a step
    // at most, and a table drawn anew each step costs the map its frame.
    int nFirst = -1, nLast = -1;
    for (std::size_t nRow = 0; nRow < table.rows.size(); ++nRow) {
        if (!SameRow(table.rows[nRow], m_table.rows[nRow])) {
            nFirst = nFirst < 0 ? static_cast<int>(nRow) : nFirst;
            nLast = static_cast<int>(nRow);
        }
    }
    m_table = std::move(table);
    if (nFirst >= 0 && columnCount() > 0)
        emit dataChanged(index(nFirst, 0), index(nLast, columnCount() - 1));
    if (bHeadings)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int PanelModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_table.rows.size());
}

int PanelModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_table.columns.size());
}

QVariant PanelModel::data(const QModelIndex& index, int nRole) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const planner::PanelRow& row = m_table.rows[static_cast<std::size_t>(index.row())];
    const auto nColumn = static_cast<std::size_t>(index.column());
    switch (nRole) {
    case Qt::DisplayRole:
        return nColumn < row.cells.size() ? ToQString(row.cells[nColumn]) : QString();
    case Qt::ToolTipRole:
        if (nColumn < row.tips.size() && !row.tips[nColumn].empty())
            return ToQString(row.tips[nColumn]);
        return {};
    case Qt::TextAlignmentRole:
        if (m_table.columns[nColumn].bNumber)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return {};
    case Qt::FontRole:
        if (row.bEmphasis) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

QVariant PanelModel::headerData(int nSection, Qt::Orientation orientation, int nRole) const {
    if (orientation == Qt::Vertical) {
        if (nRole == Qt::DisplayRole && nSection >= 0 && nSection < rowCount())
            return ToQString(m_table.rows[static_cast<std::size_t>(nSection)].heading);
        return QAbstractTableModel::headerData(nSection, orientation, nRole);
    }
    if (nSection < 0 || nSection >= columnCount())
        return {};
    const planner::PanelColumn& column = m_table.columns[static_cast<std::size_t>(nSection)];
    if (nRole == Qt::DisplayRole)
        return ToQString(column.heading);
    if (nRole == Qt::ToolTipRole && !column.tip.empty())
        return ToQString(column.tip);
    return {};
}

Qt::ItemFlags PanelModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

DecisionPanel::DecisionPanel(planner::DecisionPanels& panels, planner::Panel panel,
                             QWidget* pParent)
    : QWidget(pParent), m_panels(panels), m_panel(panel),
      m_pModel(new PanelModel(panels, panel, this)) {}

void DecisionPanel::Wire(EditorSignals& editor, QAbstractItemView* pView, bool bSettle) {
    m_pView = pView;
    pView->setModel(m_pModel);
    m_timer.setSingleShot(true);
    m_timer.setInterval(kSettleMs);
    connect(&m_timer, &QTimer::timeout, this, &DecisionPanel::Refresh);
    connect(&editor, &EditorSignals::HasChanged, this, [this, bSettle](const EditorChange& change) {
        if (change.kind == EditorChange::History)
            return;
        if (bSettle)
            m_timer.start();
        else
            Refresh();
    });
    // A row is chosen by the arrows, or by a click even on the row current already.
    const auto choose = [this](const QModelIndex& row) {
        if (m_bShowing || !row.isValid())
            return;
        const std::size_t nCity = m_panels.ChooseRow(m_panel, static_cast<std::size_t>(row.row()));
        if (nCity != kNoCity)
            emit CityChosen(nCity);
    };
    connect(pView->selectionModel(), &QItemSelectionModel::currentRowChanged, this, choose);
    connect(pView, &QAbstractItemView::pressed, this, choose);
    connect(pView, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        m_panels.ChooseRow(m_panel, static_cast<std::size_t>(index.row()));
        m_panels.Act(m_panel);
    });
    Refresh();
}

void DecisionPanel::Refresh() {
    m_timer.stop();
    m_bShowing = true;
    // Every changed cell would have a table's header measure all columns again at once;
    // during a drag that is dozens of text layouts a step. Columns are fitted once, after.
    auto* pTable = qobject_cast<QTableView*>(m_pView);
    if (pTable != nullptr)
        pTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_pModel->Refresh();
    const planner::PanelTable& table = m_pModel->Shown();
    if (const QString summary = ToQString(table.summary);
        m_pSummary != nullptr && m_pSummary->text() != summary)
        m_pSummary->setText(summary);
    if (const QString tip = ToQString(table.tip); m_pView->toolTip() != tip)
        m_pView->setToolTip(tip);
    if (table.nCurrent != planner::kNoRow)
        m_pView->setCurrentIndex(m_pModel->index(static_cast<int>(table.nCurrent), 0));
    Shown();
    if (pTable != nullptr)
        pTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_bShowing = false;
}

WhatIfPanel::WhatIfPanel(EditorSignals& editor, planner::DecisionPanels& panels, QWidget* pParent)
    : DecisionPanel(panels, planner::Panel::WhatIf, pParent), m_pTable(new QTableView(this)),
      m_pCalculator(new QPushButton(ToQString(planner::OpenInCalculatorText()), this)) {
    m_pSummary = NewPlainLabel(this);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pSummary);
    pLayout->addWidget(m_pTable);
    pLayout->addWidget(m_pCalculator, 0, Qt::AlignLeft);
    pLayout->addStretch();
    m_pSummary->setWordWrap(true);
    ShowWhole(m_pTable);
    connect(m_pCalculator, &QPushButton::clicked, this, &WhatIfPanel::OpenInCalculator);
    Wire(editor, m_pTable, false);
}

void WhatIfPanel::SetCity(std::size_t nCity) {
    // The panel follows the empire's changes itself; the same city again is no news.
    if (nCity == m_panels.SelectedCity())
        return;
    m_panels.SetSelectedCity(nCity);
    Refresh();
}

void WhatIfPanel::Shown() {
    const planner::PanelTable& table = m_pModel->Shown();
    m_pCalculator->setEnabled(!table.rows.empty() && table.rows.front().nCity != kNoCity);
}

PalacePanel::PalacePanel(EditorSignals& editor, planner::DecisionPanels& panels, QWidget* pParent)
    : DecisionPanel(panels, planner::Panel::PalaceSites, pParent), m_pSites(new QTreeView(this)) {
    m_pSummary = NewPlainLabel(this);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pSummary);
    pLayout->addWidget(m_pSites);
    m_pSummary->setWordWrap(true);
    ShowColumnsWhole(m_pSites);
    Wire(editor, m_pSites, true);
}

void PalacePanel::Shown() {
    HoldColumnsWhole(m_pSites, m_pModel->Shown());
}

GovernmentPanel::GovernmentPanel(EditorSignals& editor, planner::DecisionPanels& panels,
                                 QWidget* pParent)
    : DecisionPanel(panels, planner::Panel::Governments, pParent), m_pTable(new QTableView(this)) {
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pTable);
    pLayout->addStretch();
    ShowWhole(m_pTable);
    m_pTable->verticalHeader()->hide();
    Wire(editor, m_pTable, true);
}

NextBuildingPanel::NextBuildingPanel(EditorSignals& editor, planner::DecisionPanels& panels,
                                     QWidget* pParent)
    : DecisionPanel(panels, planner::Panel::NextBuilding, pParent), m_pCities(new QTreeView(this)) {
    m_pSummary = NewPlainLabel(this);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pSummary);
    pLayout->addWidget(m_pCities);
    m_pSummary->setWordWrap(true);
    ShowColumnsWhole(m_pCities);
    Wire(editor, m_pCities, true);
}

void NextBuildingPanel::Shown() {
    HoldColumnsWhole(m_pCities, m_pModel->Shown());
}
