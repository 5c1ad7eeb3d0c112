#include "planner_qt/city_table_view.h"

#include <QHeaderView>
#include <QScrollBar>

// The frozen column's own view: it edits where the table asks it to, and hands the focus
// back to the table.
class CityTableView::FrozenView : public QTableView {
public:
    using QTableView::QTableView;
    bool EditFor(const QModelIndex& index, EditTrigger trigger, QEvent* pEvent) {
        return QTableView::edit(index, trigger, pEvent);
    }
};

CityTableView::CityTableView(QWidget* pParent)
    : QTableView(pParent), m_pFrozen(new FrozenView(this)) {
    m_pFrozen->setObjectName(QStringLiteral("FrozenNames"));
    // Click focus, handed on to the table: a closing editor gives the focus back to its view.
    m_pFrozen->setFocusPolicy(Qt::ClickFocus);
    m_pFrozen->setFocusProxy(this);
    m_pFrozen->verticalHeader()->hide();
    m_pFrozen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_pFrozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pFrozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pFrozen->setVerticalScrollMode(ScrollPerPixel);
    m_pFrozen->setFrameShape(QFrame::NoFrame);
    m_pFrozen->setStyleSheet(
        QStringLiteral("QTableView { border-right: 1px solid palette(mid); }"));
    m_pFrozen->setTabKeyNavigation(false);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollMode(ScrollPerPixel);
    viewport()->stackUnder(m_pFrozen);

    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int nSection, int, int nSize) {
                if (nSection == 0) {
                    m_pFrozen->setColumnWidth(0, nSize);
                    UpdateFrozenGeometry();
                }
            });
    // The row numbers' width grows with the rows.
    connect(verticalHeader(), &QHeaderView::geometriesChanged, this,
            &CityTableView::UpdateFrozenGeometry);
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int nSection, int, int nSize) { m_pFrozen->setRowHeight(nSection, nSize); });
    connect(m_pFrozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_pFrozen->verticalScrollBar(),
            &QAbstractSlider::setValue);
    // A click on the frozen header sorts the table as a click on the table's own would: the
    // other way round where it is sorted by the column, else in the column's first order.
    connect(
        m_pFrozen->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int nSection) {
            QHeaderView* pHeader = horizontalHeader();
            auto order = static_cast<Qt::SortOrder>(
                model()->headerData(nSection, Qt::Horizontal, Qt::InitialSortOrderRole).toInt());
            if (pHeader->sortIndicatorSection() == nSection)
                order = pHeader->sortIndicatorOrder() == Qt::DescendingOrder ? Qt::AscendingOrder
                                                                             : Qt::DescendingOrder;
            sortByColumn(nSection, order);
        });
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, m_pFrozen->horizontalHeader(),
            &QHeaderView::setSortIndicator);
    m_pFrozen->horizontalHeader()->setSortIndicatorShown(true);
}

QTableView* CityTableView::FrozenNames() const {
    return m_pFrozen;
}

void CityTableView::setModel(QAbstractItemModel* pModel) {
    QTableView::setModel(pModel);
    m_pFrozen->setModel(pModel);
    m_pFrozen->setSelectionModel(selectionModel());
    m_pFrozen->setItemDelegate(itemDelegate());
    m_pFrozen->setSelectionBehavior(SelectRows);
    m_pFrozen->setEditTriggers(DoubleClicked | EditKeyPressed);
    connect(pModel, &QAbstractItemModel::modelReset, this, &CityTableView::FollowColumns);
    connect(pModel, &QAbstractItemModel::columnsInserted, this, &CityTableView::FollowColumns);
    FollowColumns();
}

// Only the first column shows in the frozen view, as wide and as high as in the table.
void CityTableView::FollowColumns() {
    if (model() == nullptr)
        return;
    for (int nColumn = 1; nColumn < model()->columnCount(); ++nColumn)
        m_pFrozen->setColumnHidden(nColumn, true);
    m_pFrozen->setColumnWidth(0, columnWidth(0));
    m_pFrozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    m_pFrozen->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    UpdateFrozenGeometry();
}

void CityTableView::UpdateFrozenGeometry() {
    m_pFrozen->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    m_pFrozen->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), columnWidth(0),
                           viewport()->height() + horizontalHeader()->height());
}

void CityTableView::resizeEvent(QResizeEvent* pEvent) {
    QTableView::resizeEvent(pEvent);
    UpdateFrozenGeometry();
}

// The cursor moving left into a column hidden under the frozen one brings it back into sight.
QModelIndex CityTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = QTableView::moveCursor(action, modifiers);
    if (action == MoveLeft && current.column() > 0 &&
        visualRect(current).topLeft().x() < m_pFrozen->columnWidth(0)) {
        const int nPast = visualRect(current).topLeft().x() - m_pFrozen->columnWidth(0);
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + nPast);
    }
    return current;
}

void CityTableView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (index.column() > 0)
        QTableView::scrollTo(index, hint);
    else // the frozen column is always in sight: only the row is scrolled to
        QTableView::scrollTo(index.sibling(index.row(), columnAt(columnWidth(0) + 1)), hint);
}

// A name is edited in the frozen view, where it is seen; the table's own cell lies under it.
bool CityTableView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* pEvent) {
    if (index.column() == 0) {
        m_pFrozen->setEditTriggers(editTriggers());
        return m_pFrozen->EditFor(index, trigger, pEvent);
    }
    return QTableView::edit(index, trigger, pEvent);
}
