#include "planner_qt/decision_panels.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtMath>

#include "planner/decision_tables.h"
#include "planner_qt/editor_signals.h"
#include "planner_qt/empire_text.h"
#include "planner_qt/shown_name.h"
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

QString LevelName(int nLevel) {
    return ToQString(kCorruptionLevelNames[static_cast<std::size_t>(nLevel)]);
}

} // namespace

WhatIfPanel::WhatIfPanel(EditorSignals& editor, QWidget* pParent)
    : QWidget(pParent), m_editor(editor.Editor()), m_pTitle(new QLabel(this)),
      m_pTable(new QTableWidget(kWhatIfLevels, kWhatIfColumns, this)),
      m_pCalculator(new QPushButton(tr("Open in &Calculator..."), this)) {
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pTitle);
    pLayout->addWidget(m_pTable);
    pLayout->addWidget(m_pCalculator, 0, Qt::AlignLeft);
    m_pTitle->setWordWrap(true);
    QStringList columns;
    for (int nColumn = 0; nColumn < kWhatIfColumns; ++nColumn) {
        const WhatIfColumn column = WhatIfColumnAt(nColumn);
        columns << (column.bPalace ? tr("FP +%1") : tr("+%1")).arg(column.nMoreBuildings);
    }
    m_pTable->setHorizontalHeaderLabels(columns);
    QStringList rows;
    for (int nLevel = 0; nLevel < kWhatIfLevels; ++nLevel)
        rows << LevelName(nLevel);
    m_pTable->setVerticalHeaderLabels(rows);
    m_pTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setToolTip(tr("Total corruption (%) for each level against 0 to 3 more "
                            "buildings, without and with the Forbidden Palace"));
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
                                                         : tr("Select a city to see what would "
                                                              "change its corruption."));
        m_pTable->clearContents();
        return;
    }
    const QString title = whatIf->nBuildings == 1 ? tr("%1: %2 % now, with %3 building")
                                                  : tr("%1: %2 % now, with %3 buildings");
    // A long name would keep the title from wrapping, and the panel from narrowing.
    const QString name = ElidedName(CityName(m_editor, m_nCity), QFontMetricsF(m_pTitle->font()));
    m_pTitle->setText(title.arg(name).arg(whatIf->nTotalNow).arg(whatIf->nBuildings));
    // Every changed cell would have the header measure all columns again at once; during a
    // drag that is dozens of text layouts a step. Columns are fitted once, after the cells.
    QHeaderView* pHeader = m_pTable->horizontalHeader();
    pHeader->setSectionResizeMode(QHeaderView::Interactive);
    for (int nLevel = 0; nLevel < kWhatIfLevels; ++nLevel) {
        for (int nColumn = 0; nColumn < kWhatIfColumns; ++nColumn) {
            const WhatIfColumn column = WhatIfColumnAt(nColumn);
            const CorruptionResults& results =
                whatIf->table.At(column.bPalace, nLevel, column.nMoreBuildings);
            const QString text = QString::number(results.nTotal);
            const QString tip =
                tr("distance %1 %, cities %2 %").arg(results.nDistance).arg(results.nCities);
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
    : QWidget(pParent), m_editor(editor.Editor()), m_pSummary(new QLabel(this)),
      m_pSites(new QTreeWidget(this)) {
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pSummary);
    pLayout->addWidget(m_pSites);
    m_pSummary->setWordWrap(true);
    m_pSites->setRootIsDecorated(false);
    m_pSites->setHeaderLabels(
        {tr("Rank"), tr("City"), tr("Position"), tr("Sum of totals"), tr("Change")});
    m_pSites->setToolTip(tr("Double-click a site to move the Forbidden Palace there"));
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
    // A wrapped line breaks between the two sums, never between a number and its sign.
    const auto percent = [](std::int64_t nSum) {
        return QString::number(nSum) + QChar(QChar::Nbsp) + QLatin1Char('%');
    };
    m_pSummary->setText(tr("Sum of totals now: %1; with no Forbidden Palace: %2")
                            .arg(percent(table->nCurrent), percent(table->nNone)));
    const std::vector<EmpireCity>& cities = m_editor.GetEmpire().cities;
    QList<QTreeWidgetItem*> items;
    for (const PalaceSiteRow& row : table->rows) {
        const EmpireCity& city = cities[row.nCity];
        auto* pItem =
            new QTreeWidgetItem({QString::number(row.nRank), CityName(m_editor, row.nCity),
                                 tr("%1, %2").arg(city.nPosNwSe).arg(city.nPosNeSw),
                                 QString::number(row.nSumTotal), QString::number(row.nChange)});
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
    m_pTable->setHorizontalHeaderLabels({tr("Government"), tr("Sum of totals")});
    m_pTable->verticalHeader()->hide();
    m_pTable->horizontalHeader()->setStretchLastSection(true);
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
    // One row per government of the Set Defaults presets, with its level's sum.
    for (const GovernmentRow& row : GovernmentTable(m_editor.GetEmpire())) {
        const QString name = tr("%1 (%2)").arg(ToQString(row.government), LevelName(row.nLevel));
        auto* pName = new QTableWidgetItem(name);
        pName->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        QTableWidgetItem* pSum =
            ReadOnlyItem(row.nSumTotal ? QString::number(*row.nSumTotal) : QString());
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
    m_pTable->resizeColumnToContents(0);
}
