#pragma once

#include <QTableView>

class QModelIndex;

// The cities' table with its first column, the names, frozen at the left edge: a narrow view
// of the same model and selection lies over it, so that the names stay in sight while the
// table scrolls to the right. The frozen view takes no focus; its cell editors open there
// when the table is asked to edit a name.
class CityTableView : public QTableView {
    Q_OBJECT

public:
    explicit CityTableView(QWidget* pParent = nullptr);

    void setModel(QAbstractItemModel* pModel) override;
    // The view over the first column, for the tests and the screenshots.
    QTableView* FrozenNames() const;
    // What is typed in an open cell editor goes to the model, as Enter would take it, and the
    // editor closes: a save or a question about unsaved changes counts it first.
    void CommitEditor();

signals:
    // F2 or a double-click on a cell that takes no entry (a worked-out one).
    void EntryRefused(const QModelIndex& index);

protected:
    void resizeEvent(QResizeEvent* pEvent) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void updateGeometries() override;

private:
    void MoveAfterEdit(int nRows, int nColumns);
    void UpdateFrozenGeometry();
    void FollowColumns();
    void SnapToColumn();
    // The first column start at the frozen names' edge that is at least nValue across, or -1.
    int ColumnStartFrom(int nValue) const;

    class FrozenView;
    FrozenView* m_pFrozen;
};
