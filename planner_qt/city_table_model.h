#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QString>
#include <cstddef>
#include <string>
#include <vector>

#include "planner/city_table.h"
#include "planner/empire_editor.h"

class EditorSignals;

// The editor's cities as a table, one row a city: what the core's city table says, in Qt's
// roles. A cell the player edits goes to the core's table as an edit; the editor's changes
// come back as the model's rows inserted, removed and changed, and a reset only for another
// document.
class CityTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // What a player comes for first: the city, its seat, its corruption and what it loses;
    // then where it stands, and the other inputs last.
    enum Column {
        NameColumn,
        SeatColumn,
        TotalColumn,
        DistanceColumn,
        CitiesColumn,
        LostShieldsColumn,
        LostTradeColumn,
        PosNwSeColumn,
        PosNeSwColumn,
        DistNwSeColumn,
        DistNeSwColumn,
        CloserColumn,
        BuildingsColumn,
        WltkColumn,
        ConnectedColumn,
        ShieldsColumn,
        TradeColumn,
        ColumnCount
    };

    // A name's cell holds it whole in this role (planner::WholeName), for the tip where the
    // cell cuts it.
    static constexpr int WholeNameRole = Qt::UserRole + 1;

    explicit CityTableModel(EditorSignals& editor, QObject* pParent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int nRole = Qt::DisplayRole) const override;
    QVariant headerData(int nSection, Qt::Orientation orientation,
                        int nRole = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value,
                 int nRole = Qt::EditRole) override;

    // The player's edits of whole rows; a refused one is told through EntryRefused.
    void AddCity();
    void FoundCity(int nPosNwSe, int nPosNeSw);
    void DuplicateCity(std::size_t nCity);
    void DeleteCities(std::vector<std::size_t> cities);

    // The column's values, for the views: computed columns are read-only.
    static bool IsComputed(int nColumn);
    // Whether the empire has the column at all: shields and trade, and what is lost of them,
    // only where its file gives them.
    bool HasColumn(int nColumn) const;
    // Below zero where row a's cell of the column sorts before row b's, as the core sorts it.
    int Compare(int nRowA, int nRowB, int nColumn) const;

signals:
    // An edit was refused; the old value stays. The text names the city and the column.
    void EntryRefused(const QString& why);
    // A city was added by the player, so that the views can select it.
    void CityAdded(std::size_t nCity);

private:
    void OnAboutToChange(const EditorChange& change);
    void OnHasChanged(const EditorChange& change);
    QVariant DisplayValue(std::size_t nCity, int nColumn) const;
    // Whether the edit was taken; a refusal is told through EntryRefused.
    bool Taken(const std::optional<std::string>& refusal);
    void TellAdded(const planner::CityTable::Added& added);

    EmpireEditor& m_editor;
    planner::CityTable m_table;
};

// The table's rows in the order the core sorts them, a sort either way keeping ties in the
// file's order.
class CitySortModel : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit CitySortModel(CityTableModel& cities, QObject* pParent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    CityTableModel& m_cities;
};
