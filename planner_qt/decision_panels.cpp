#include "planner_qt/decision_panels.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtMath>

#include "planner/decision_tables.h"
#include "planner/panel_text.h"
#include "planner_qt/editor_signals.h"
#include "planner_qt/empire_text.h"
#include "planner_qt/plain_text.h"
#include "planner_qt/shown_name.h"
#include "planner_qt/wrapping_header.h"
#include "qt/qt_text.h"

namespace {

// The wait after the last change before an empire-wide question is asked again.
constexpr int kSettleMs = 150;

QTableWidgetItem* ReadOnlyItem(const QString& text) {
    auto* pItem = new QTableWidgetItem(text);
    pItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    pItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return pItem;
}

// A small table of the panels, shown whole: its headings wrap where that saves width, its rows
// are as high as the city table's, and it holds the panel as large as all its cells, so that a
// panel too small for it scrolls as a whole rather than cutting a column short.
void ShowWhole(QTableWidget* pTable) {
    pTable->setHorizontalHeader(new WrappingHeader(Qt::AlignCenter, pTable));
    pTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    pTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    pTable->verticalHeader()->setDefaultSectionSize(pTable->fontMetrics().height() + 6);
    pTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pTable->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    pTable->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// A ranking of the panels, one city a row: its headings wrap where that saves width, and it is
// held as wide as its columns and the scroll bar beside them, so that no column is cut short;
// its rows scroll.
void ShowColumnsWhole(QTreeWidget* pTree) {
    pTree->setHeader(new WrappingHeader(Qt::AlignCenter, pTree));
    // A stretched last column would hold the list as wide as the panel ever was.
    pTree->header()->setStretchLastSection(false);
    pTree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// Called once the columns are fitted to the rows.
void HoldColumnsWhole(QTreeWidget* pTree) {
    pTree->setMinimumWidth(pTree->header()->length() + 2 * pTree->frameWidth() +
                           pTree->verticalScrollBar()->sizeHint().width());
}

// The panels' words are the planner core's, shared with the page.
QString Q(const std::string& text) {
    return ToQString(text);
}

} // namespace

WhatIfPanel::WhatIfPanel(EditorSignals& editor, QWidget* pParent)
    : QWidget(pParent), m_editor(editor.Editor()), m_pTitle(NewPlainLabel(this)),
      m_pTable(new QTableWidget(kWhatIfLevels, kWhatIfColumns, this)),
      m_pCalculator(new QPushButton(Q(planner::OpenInCalculatorText()), this)) {
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pTitle);
    pLayout->addWidget(m_pTable);
    pLayout->addWidget(m_pCalculator, 0, Qt::AlignLeft);
    pLayout->addStretch();
    m_pTitle->setWordWrap(true);
    ShowWhole(m_pTable);
    for (int nColumn = 0; nColumn < kWhatIfColumns; ++nColumn) {
        const WhatIfColumn column = WhatIfColumnAt(nColumn);
        auto* pHeader = new QTableWidgetItem(Q(planner::WhatIfColumnHeading(column)));
        pHeader->setToolTip(Q(planner::WhatIfColumnTip(column)));
        m_pTable->setHorizontalHeaderItem(nColumn, pHeader);
    }
    QStringList rows;
    for (int nLevel = 0; nLevel < kWhatIfLevels; ++nLevel)
        rows << Q(planner::LevelName(nLevel));
    m_pTable->setVerticalHeaderLabels(rows);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setToolTip(Q(planner::WhatIfTableTip()));
    connect(m_pCalculator, &QPushButton::clicked, this, &WhatIfPanel::OpenInCalculator);
    connect(&editor, &EditorSignals::HasChanged, this, [this](const EditorChange& change) {
        if (change.kind != EditorChange::History)
            Refresh();
    });
    Refresh();
}

void WhatIfPanel::SetCity(std::size_t nCity) {
    // The panel follows the empire's changes itself; the same city again is no news.
    if (nCity == m_nCity)
        return;
    m_nCity = nCity;
    Refresh();
}

void WhatIfPanel::Refresh() {
    const std::optional<CityWhatIf> whatIf = WhatIfOfCity(m_editor.Calculation(), m_nCity);
    m_pCalculator->setEnabled(whatIf.has_value());
    if (!whatIf) {
        m_pTitle->setText(m_nCity < m_editor.CityCount() ? ProblemText(m_editor)
                                                         : Q(planner::WhatIfNoCityText()));
        m_pTable->clearContents();
        return;
    }
    // A long name would keep the title from wrapping, and the panel from narrowing.
    const QString name = ElidedName(CityName(m_editor, m_nCity), QFontMetricsF(m_pTitle->font()));
    m_pTitle->setText(Q(planner::WhatIfCityTitle(name.toStdString(), *whatIf)));
    // Every changed cell would have the header measure all columns again at once; during a
    // drag that is dozens of text layouts a step. Columns are fitted once, after the cells.
    QHeaderView* pHeader = m_pTable->horizontalHeader();
    pHeader->setSectionResizeMode(QHeaderView::Interactive);
    for (int nLevel = 0; nLevel < kWhatIfLevels; ++nLevel) {
        for (int nColumn = 0; nColumn < kWhatIfColumns; ++nColumn) {
            const WhatIfColumn column = WhatIfColumnAt(nColumn);
            const CorruptionResults& results = WhatIfCell(*whatIf, nLevel, column);
            const QString text = QString::number(results.nTotal);
            const QString tip = Q(planner::WhatIfCellTip(results));
            QTableWidgetItem* pItem = m_pTable->item(nLevel, nColumn);
            if (pItem == nullptr) {
                pItem = ReadOnlyItem(text);
                pItem->setToolTip(tip);
                m_pTable->setItem(nLevel, nColumn, pItem);
                continue;
            }
            if (pItem->text() != text)
                pItem->setText(text);
            if (pItem->toolTip() != tip)
                pItem->setToolTip(tip);
        }
    }
    pHeader->setSectionResizeMode(QHeaderView::ResizeToContents);
}

PalacePanel::PalacePanel(EditorSignals& editor, QWidget* pParent)
    : QWidget(pParent), m_editor(editor.Editor()), m_pSummary(NewPlainLabel(this)),
      m_pSites(new QTreeWidget(this)) {
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pSummary);
    pLayout->addWidget(m_pSites);
    m_pSummary->setWordWrap(true);
    ShowColumnsWhole(m_pSites);
    m_pSites->setRootIsDecorated(false);
    QStringList headings;
    for (int nColumn = 0; nColumn < planner::kPalaceSiteColumns; ++nColumn)
        headings << Q(planner::PalaceSiteHeading(nColumn));
    m_pSites->setHeaderLabels(headings);
    for (int nColumn = 0; nColumn < planner::kPalaceSiteColumns; ++nColumn)
        m_pSites->headerItem()->setToolTip(nColumn, Q(planner::PalaceSiteHeadingTip(nColumn)));
    m_pSites->setToolTip(Q(planner::PalaceSitesTip()));
    m_timer.setSingleShot(true);
    m_timer.setInterval(kSettleMs);
    connect(&m_timer, &QTimer::timeout, this, &PalacePanel::Refresh);
    connect(&editor, &EditorSignals::HasChanged, this, [this](const EditorChange& change) {
        if (change.kind != EditorChange::History)
            m_timer.start();
    });
    connect(m_pSites, &QTreeWidget::itemActivated, this, &PalacePanel::OnSiteActivated);
    Refresh();
}

void PalacePanel::Refresh() {
    m_timer.stop();
    m_pSites->clear();
    const std::optional<PalaceSiteTable> table = PalaceSites(m_editor.GetEmpire());
    if (!table) {
        m_pSummary->setText(ProblemText(m_editor));
        return;
    }
    m_pSummary->setText(Q(planner::PalaceSitesSummary(*table)));
    const std::vector<EmpireCity>& cities = m_editor.GetEmpire().cities;
    QList<QTreeWidgetItem*> items;
    for (const PalaceSiteRow& row : table->rows) {
        const EmpireCity& city = cities[row.nCity];
        auto* pItem = new QTreeWidgetItem(
            {QString::number(row.nRank), CityName(m_editor, row.nCity),
             Q(planner::PositionText(city)), Q(planner::AverageText(row.average)),
             Q(planner::ChangeText(row.change))});
        for (const int nColumn : {0, 3, 4})
            pItem->setTextAlignment(nColumn, Qt::AlignRight | Qt::AlignVCenter);
        pItem->setData(0, Qt::UserRole, static_cast<qulonglong>(row.nCity));
        if (row.bPalaceNow) {
            QFont font = pItem->font(1);
            font.setBold(true);
            for (int nColumn = 0; nColumn < pItem->columnCount(); ++nColumn)
                pItem->setFont(nColumn, font);
        }
        items.append(pItem);
    }
    m_pSites->addTopLevelItems(items);
    for (int nColumn = 0; nColumn < m_pSites->columnCount(); ++nColumn)
        m_pSites->resizeColumnToContents(nColumn);
    // A long name is cut short in its cell rather than pushing the sums out of sight.
    const int nMaxName = qCeil(MaxNameWidth(QFontMetricsF(m_pSites->font())));
    if (m_pSites->columnWidth(1) > nMaxName)
        m_pSites->setColumnWidth(1, nMaxName);
    HoldColumnsWhole(m_pSites);
}

void PalacePanel::OnSiteActivated(QTreeWidgetItem* pItem) {
    if (pItem == nullptr)
        return;
    const std::size_t nCity = pItem->data(0, Qt::UserRole).toULongLong();
    // The palace's own site is no move.
    if (nCity < m_editor.CityCount() && m_editor.GetEmpire().cities[nCity].seat == Seat::None)
        m_editor.SetSeat(
            SeatEditText(Seat::ForbiddenPalace, CityName(m_editor, nCity)).toStdString(), nCity,
            Seat::ForbiddenPalace);
}

GovernmentPanel::GovernmentPanel(EditorSignals& editor, QWidget* pParent)
    : QWidget(pParent), m_editor(editor.Editor()),
      m_pTable(new QTableWidget(static_cast<int>(kGovernmentPresets.size()), 2, this)) {
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pTable);
    pLayout->addStretch();
    ShowWhole(m_pTable);
    m_pTable->setHorizontalHeaderLabels(
        {Q(planner::GovernmentHeading(0)), Q(planner::GovernmentHeading(1))});
    m_pTable->setToolTip(Q(planner::GovernmentsTip()));
    m_pTable->verticalHeader()->hide();
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_timer.setSingleShot(true);
    m_timer.setInterval(kSettleMs);
    connect(&m_timer, &QTimer::timeout, this, &GovernmentPanel::Refresh);
    connect(&editor, &EditorSignals::HasChanged, this, [this](const EditorChange& change) {
        if (change.kind != EditorChange::History)
            m_timer.start();
    });
    Refresh();
}

void GovernmentPanel::Refresh() {
    m_timer.stop();
    int nRow = 0;
    // One row per government of the Set Defaults presets, with its level's average.
    for (const GovernmentRow& row : GovernmentTable(m_editor.GetEmpire())) {
        const QString name = Q(planner::GovernmentRowName(row));
        auto* pName = new QTableWidgetItem(name);
        pName->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        QTableWidgetItem* pSum =
            ReadOnlyItem(row.average ? Q(planner::AverageText(*row.average)) : QString());
        if (row.bCurrent) {
            QFont font = pName->font();
            font.setBold(true);
            pName->setFont(font);
            pSum->setFont(font);
        }
        m_pTable->setItem(nRow, 0, pName);
        m_pTable->setItem(nRow, 1, pSum);
        ++nRow;
    }
}

NextBuildingPanel::NextBuildingPanel(EditorSignals& editor, QWidget* pParent)
    : QWidget(pParent), m_editor(editor.Editor()), m_pSummary(NewPlainLabel(this)),
      m_pCities(new QTreeWidget(this)) {
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pSummary);
    pLayout->addWidget(m_pCities);
    m_pSummary->setWordWrap(true);
    ShowColumnsWhole(m_pCities);
    m_pCities->setRootIsDecorated(false);
    m_pCities->setToolTip(Q(planner::NextBuildingTip()));
    m_timer.setSingleShot(true);
    m_timer.setInterval(kSettleMs);
    connect(&m_timer, &QTimer::timeout, this, &NextBuildingPanel::Refresh);
    connect(&editor, &EditorSignals::HasChanged, this, [this](const EditorChange& change) {
        if (change.kind != EditorChange::History)
            m_timer.start();
    });
    connect(m_pCities, &QTreeWidget::itemActivated, this, &NextBuildingPanel::OnCityActivated);
    Refresh();
}

void NextBuildingPanel::Refresh() {
    m_timer.stop();
    // The row the player is on stays current when the ranking moves it.
    const QTreeWidgetItem* pCurrent = m_pCities->currentItem();
    const std::size_t nCurrent =
        pCurrent != nullptr ? pCurrent->data(0, Qt::UserRole).toULongLong() : kNoCity;
    m_pCities->clear();
    const std::optional<NextBuildingTable> table = NextBuildings(m_editor.Calculation());
    if (!table) {
        m_pSummary->setText(ProblemText(m_editor));
        return;
    }
    m_pSummary->setText(Q(planner::NextBuildingSummary(table->bSavesYields)));
    QStringList headings;
    for (int nColumn = 0; nColumn < planner::kNextBuildingColumns; ++nColumn)
        headings << Q(planner::NextBuildingHeading(nColumn, table->bSavesYields));
    m_pCities->setHeaderLabels(headings);
    for (int nColumn = 0; nColumn < planner::kNextBuildingColumns; ++nColumn)
        m_pCities->headerItem()->setToolTip(nColumn, Q(planner::NextBuildingHeadingTip(nColumn)));
    QList<QTreeWidgetItem*> items;
    QTreeWidgetItem* pKeep = nullptr;
    for (const NextBuilding& row : table->rows) {
        auto* pItem =
            new QTreeWidgetItem({CityName(m_editor, row.nCity), QString::number(row.nBuildings),
                                 Q(planner::CorruptionChangeText(row.nTotal, row.nTotalAfter)),
                                 QString::number(row.nSaved)});
        pItem->setData(0, Qt::UserRole, static_cast<qulonglong>(row.nCity));
        for (const int nColumn : {1, 2, 3})
            pItem->setTextAlignment(nColumn, Qt::AlignRight | Qt::AlignVCenter);
        if (row.nCity == nCurrent)
            pKeep = pItem;
        items.append(pItem);
    }
    m_pCities->addTopLevelItems(items);
    if (pKeep != nullptr)
        m_pCities->setCurrentItem(pKeep);
    for (int nColumn = 0; nColumn < m_pCities->columnCount(); ++nColumn)
        m_pCities->resizeColumnToContents(nColumn);
    const int nMaxName = qCeil(MaxNameWidth(QFontMetricsF(m_pCities->font())));
    if (m_pCities->columnWidth(0) > nMaxName)
        m_pCities->setColumnWidth(0, nMaxName);
    HoldColumnsWhole(m_pCities);
}

void NextBuildingPanel::OnCityActivated(QTreeWidgetItem* pItem) {
    if (pItem == nullptr)
        return;
    const std::size_t nCity = pItem->data(0, Qt::UserRole).toULongLong();
    if (nCity >= m_editor.CityCount())
        return;
    AddBuilding(m_editor, nCity,
                planner::AddBuildingEditText(CityName(m_editor, nCity).toStdString()));
}
