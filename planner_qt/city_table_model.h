#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "files/empire_document.h"
#include "model/empire_calculation.h"

class QUndoStack;

// One city as an edit sees it: the engine's inputs and the planner's notes.
struct CityEntry {
    EmpireCity city;
    CityNotes notes;
};

using CityChanges = std::vector<std::pair<std::size_t, CityEntry>>;

// The cities of the empire as a table, worked out as they change. Edits made through the
// table, the map and the panels go on the undo stack as commands; the commands call the
// Apply functions, which are the only ones that change the empire.
class CityTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        NameColumn,
        PosNwSeColumn,
        PosNeSwColumn,
        SeatColumn,
        BuildingsColumn,
        WltkColumn,
        ConnectedColumn,
        DistNwSeColumn,
        DistNeSwColumn,
        CloserColumn,
        TotalCitiesColumn,
        TotalColumn,
        DistanceColumn,
        CitiesColumn,
        ColumnCount
    };

    explicit CityTableModel(QUndoStack& undoStack, QObject* pParent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int nRole = Qt::DisplayRole) const override;
    QVariant headerData(int nSection, Qt::Orientation orientation,
                        int nRole = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value,
                 int nRole = Qt::EditRole) override;

    const EmpireCalculation& Calculation() const { return m_calculation; }
    const Empire& GetEmpire() const { return m_calculation.GetEmpire(); }
    std::size_t CityCount() const { return GetEmpire().cities.size(); }
    CityEntry Entry(std::size_t nCity) const;
    // The city's name as the views show it (see ShownName), or where it stands when it has
    // none.
    QString CityName(std::size_t nCity) const;
    // The city standing at a position, or kNoCity.
    std::size_t CityAt(int nPosNwSe, int nPosNeSw) const;
    // What keeps the empire from being worked out or sound, in words; empty when nothing.
    QString ProblemText() const;

    EmpireDocument Document() const;
    // A new document (a file opened, a new empire): not an edit, so not undoable.
    void SetDocument(EmpireDocument document);
    // An empire of one capital in the middle of the initial map.
    static EmpireDocument NewDocument();

    // The user's edits, each pushed onto the undo stack.
    void EditCities(const QString& text, CityChanges changes);
    void EditSettings(const CCorruptionRecord& settings);
    void AddCity();
    void FoundCity(int nPosNwSe, int nPosNeSw);
    void DuplicateCity(std::size_t nCity);
    void DeleteCities(std::vector<std::size_t> cities);
    // Makes a city the Forbidden Palace; the old one becomes an ordinary city.
    void MovePalaceTo(std::size_t nCity);
    // A drag: the city follows the pointer through MoveCityLive, and one undoable move is
    // recorded when it ends.
    void MoveCityLive(std::size_t nCity, int nPosNwSe, int nPosNeSw);
    void FinishMove(std::size_t nCity, int nFromNwSe, int nFromNeSw);

    // Called by the undo commands.
    void ApplyCities(const CityChanges& changes);
    void ApplySettings(const CCorruptionRecord& settings);
    void ApplyInsert(std::size_t nCity, const CityEntry& entry);
    void ApplyRemove(std::size_t nCity);

    // The column's values, for the views: computed columns are read-only.
    static bool IsComputed(int nColumn) { return nColumn >= DistNwSeColumn; }

signals:
    // After every change of the empire, a drag's steps included.
    void EmpireChanged();
    // An edit was refused; the old value stays. The text names the city and the column.
    void EntryRefused(const QString& why);
    // A city was added by the user, so that the views can select it.
    void CityAdded(std::size_t nCity);

private:
    static QString ColumnToolTip(int nSection);
    QVariant DisplayValue(std::size_t nCity, int nColumn) const;
    bool Refuse(std::size_t nCity, int nColumn, const QString& why);
    bool SetPosition(std::size_t nCity, int nColumn, const QString& text);
    bool SetNumber(std::size_t nCity, int nColumn, const QString& text);
    bool SetSeat(std::size_t nCity, const QVariant& value);
    std::pair<int, int> FreePositionNear(int nPosNwSe, int nPosNeSw) const;
    std::string UnusedName(const QString& base) const;
    void InsertCity(std::size_t nAt, const CityEntry& entry, const QString& text);
    void Recalculated();

    QUndoStack& m_undoStack;
    EmpireCalculation m_calculation;
    std::vector<CityNotes> m_notes;
    std::vector<std::string> m_extraColumns;
};
