#include "planner_qt/city_table_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>

// The frozen column's own view: it edits where the table asks it to, and hands the focus
// back to the table.
class CityTableView::FrozenView : public QTableView {
public:
    // Its right edge is a line of its own, not a style sheet's border: a style sheet would
    // have every part of the view styled through it, which costs the planner's start a
    // twentieth.
    explicit FrozenView(QWidget* pParent) : QTableView(pParent), m_pEdge(new QWidget(this)) {
        m_pEdge->setAutoFillBackground(true);
        m_pEdge->setBackgroundRole(QPalette::Mid);
        m_pEdge->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    bool EditFor(const QModelIndex& index, EditTrigger trigger, QEvent* pEvent) {
        return QTableView::edit(index, trigger, pEvent);
    }
    void Finish(QWidget* pEditor) {
        commitData(pEditor);
        closeEditor(pEditor, QAbstractItemDelegate::NoHint);
    }
    // As the table's own (commitData and closeEditor are protected, so each view does it).
    void CommitEditor() {
        if (QWidget* pEditor = indexWidget(currentIndex());
            state() == EditingState && pEditor != nullptr)
            Finish(pEditor);
    }

protected:
    void resizeEvent(QResizeEvent* pEvent) override {
        QTableView::resizeEvent(pEvent);
        m_pEdge->setGeometry(width() - 1, 0, 1, height());
        m_pEdge->raise();
    }

private:
    QWidget* m_pEdge;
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
    connect(horizontalScrollBar(), &QAbstractSlider::valueChanged, this,
            &CityTableView::SnapToColumn);
    connect(horizontalScrollBar(), &QAbstractSlider::sliderReleased, this,
            &CityTableView::SnapToColumn);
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

// Scrolled across by the pixel, the table would come to rest with the end of a heading
// peeping out beside the frozen names ("otion %"): it rests instead with the next column's
// start at their edge, further on, so that a cell scrolled to at the right stays in sight.
// A drag of the scroll bar is followed as it goes, and comes to rest when let go.
void CityTableView::SnapToColumn() {
    QScrollBar* pBar = horizontalScrollBar();
    if (pBar->isSliderDown())
        return;
    if (const int nStart = ColumnStartFrom(pBar->value()); nStart > pBar->value())
        pBar->setValue(nStart);
}

int CityTableView::ColumnStartFrom(int nValue) const {
    const QHeaderView* pHeader = horizontalHeader();
    for (int nVisual = 1; nVisual < pHeader->count(); ++nVisual) {
        const int nColumn = pHeader->logicalIndex(nVisual);
        const int nStart = pHeader->sectionPosition(nColumn) - columnWidth(0);
        if (!pHeader->isSectionHidden(nColumn) && nStart >= nValue)
            return nStart;
    }
    return -1;
}

// The last columns' start is a place to rest too: the table scrolls on past its right end to
// it, as a spreadsheet does.
void CityTableView::updateGeometries() {
    QTableView::updateGeometries();
    QScrollBar* pBar = horizontalScrollBar();
    if (const int nEnd = ColumnStartFrom(pBar->maximum()); nEnd > pBar->maximum())
        pBar->setMaximum(nEnd);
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

void CityTableView::CommitEditor() {
    m_pFrozen->CommitEditor();
    if (QWidget* pEditor = indexWidget(currentIndex());
        state() == EditingState && pEditor != nullptr) {
        commitData(pEditor);
        closeEditor(pEditor, QAbstractItemDelegate::NoHint);
    }
}

// A name is edited in the frozen view, where it is seen; the table's own cell lies under it.
// The editor's Tab and Enter are the table's (eventFilter); F2 or a double-click on a cell
// that takes no entry says why.
bool CityTableView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* pEvent) {
    QTableView* pView = this;
    bool bOpened = false;
    if (index.column() == 0) {
        m_pFrozen->setEditTriggers(editTriggers());
        pView = m_pFrozen;
        bOpened = m_pFrozen->EditFor(index, trigger, pEvent);
    } else {
        bOpened = QTableView::edit(index, trigger, pEvent);
    }
    if (bOpened) {
        // The editor has just been given the focus in its view.
        if (QWidget* pEditor = pView->viewport()->focusWidget())
            pEditor->installEventFilter(this);
    } else if ((trigger == EditKeyPressed || trigger == DoubleClicked) && index.isValid() &&
               !(model()->flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) {
        emit EntryRefused(index);
    }
    return bOpened;
}

// As in a spreadsheet: Tab and Enter in a cell's editor take the entry and move to the next
// cell that takes one (Tab across, Enter down, Shift back), and leave it to be typed over;
// with no editor open, Tab leaves the table.
bool CityTableView::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (pEvent->type() != QEvent::KeyPress || !pWatched->isWidgetType())
        return QTableView::eventFilter(pWatched, pEvent);
    const auto* pKey = static_cast<QKeyEvent*>(pEvent);
    const int nKey = pKey->key();
    const bool bTab = nKey == Qt::Key_Tab || nKey == Qt::Key_Backtab;
    const bool bEnter = nKey == Qt::Key_Return || nKey == Qt::Key_Enter;
    if (!(bTab || bEnter) ||
        (pKey->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return QTableView::eventFilter(pWatched, pEvent);
    auto* pEditor = static_cast<QWidget*>(pWatched);
    const int nStep = nKey == Qt::Key_Backtab || (pKey->modifiers() & Qt::ShiftModifier) ? -1 : 1;
    if (m_pFrozen->viewport()->isAncestorOf(pEditor)) {
        m_pFrozen->Finish(pEditor);
    } else {
        commitData(pEditor);
        closeEditor(pEditor, QAbstractItemDelegate::NoHint);
    }
    MoveAfterEdit(bEnter ? nStep : 0, bTab ? nStep : 0);
    return true;
}

// From the current cell: nRows down (or up) in its column, or along the row to the next cell
// that takes an entry, on into the next row (back into the one before); never past the
// table's ends.
void CityTableView::MoveAfterEdit(int nRows, int nColumns) {
    const QModelIndex at = currentIndex();
    if (!at.isValid())
        return;
    const int nRowCount = model()->rowCount();
    const int nColumnCount = model()->columnCount();
    int nRow = at.row();
    int nColumn = at.column();
    if (nRows != 0) {
        nRow = std::clamp(nRow + nRows, 0, nRowCount - 1);
    } else {
        const auto takesEntry = [this](int nR, int nC) {
            return !isColumnHidden(nC) && (model()->flags(model()->index(nR, nC)) &
                                           (Qt::ItemIsEditable | Qt::ItemIsUserCheckable));
        };
        int nR = nRow;
        int nC = nColumn;
        do {
            nC += nColumns;
            if (nC < 0 || nC >= nColumnCount) {
                nR += nColumns;
                nC = nColumns > 0 ? 0 : nColumnCount - 1;
            }
        } while (nR >= 0 && nR < nRowCount && !takesEntry(nR, nC));
        if (nR >= 0 && nR < nRowCount) {
            nRow = nR;
            nColumn = nC;
        }
    }
    const QModelIndex next = model()->index(nRow, nColumn);
    selectionModel()->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect |
                                                QItemSelectionModel::Rows);
    scrollTo(next);
}
