/*
 * Presents the editor's cities to Qt's views and carries their edits back. Reads go from a view
 * through data to the core's city table, or to the editor itself. Writes go through setData to the
 * table's Edit, which hands back a refusal or nothing. Rows are not stored here: the editor's two
 * signals bracket a change, and the begin and end calls made from them keep the views in step with
 * the live city count. The sort model at the end reorders rows by asking this model to compare
 * them.
 */
#include "planner_qt/city_table_model.h"

#include <QFont>
#include <iterator>
#include <string_view>
#include <utility>

#include "files/city_fields.h"
#include "files/empire_file.h"
#include "files/empire_reader.h"
#include "model/record_fields.h"
#include "planner/city_columns.h"
#include "planner/map_text.h"
#include "planner/planner_text.h"
#include "planner_qt/editor_signals.h"
#include "planner_qt/empire_text.h"
#include "planner_qt/plain_text.h"
#include "planner_qt/shown_name.h"
#include "qt/qt_text.h"

namespace {

using Model = CityTableModel;

// The model's columns are the core's, in the core's order: each of its names is checked here
// against the file's column of the core's entry at its place.
static_assert(Model::ColumnCount == kCityColumns.size());
// Runs at compile time. A Column value is used directly as an index into kCityColumns, so a
// reordering on one side alone would show one column's cells under another's number.
static_assert([] {
    constexpr std::pair<Model::Column, std::string_view> kNamed[] = {
        {Model::NameColumn, kNameColumn},
        {Model::SeatColumn, kSeatColumn},
        {Model::TotalColumn, kResultColumns[0].name},
        {Model::DistanceColumn, kResultColumns[1].name},
        {Model::CitiesColumn, kResultColumns[2].name},
        {Model::LostShieldsColumn, kLostShieldsColumn},
        {Model::LostTradeColumn, kLostTradeColumn},
        {Model::PosNwSeColumn, kPosNwSeColumn},
        {Model::PosNeSwColumn, kPosNeSwColumn},
        {Model::DistNwSeColumn, FieldOf(&CCorruptionRecord::m_nDistNwSe).name},
        {Model::DistNeSwColumn, FieldOf(&CCorruptionRecord::m_nDistNeSw).name},
        {Model::CloserColumn, FieldOf(&CCorruptionRecord::m_nCloserCities).name},
        {Model::BuildingsColumn, FieldOf(&CCorruptionRecord::m_nNumBldgs).name},
        {Model::WltkColumn, FieldOf(&CCorruptionRecord::m_bWltk).name},
        {Model::ConnectedColumn, FieldOf(&CCorruptionRecord::m_bConnected).name},
        {Model::ShieldsColumn, kShieldsColumn},
        {Model::TradeColumn, kTradeColumn},
    };
    for (const auto& [nColumn, name] : kNamed) {
        if (kCityColumns[nColumn].column != name)
            return false;
    }
    // The loop checks the pairs that are listed; this count makes a new column fail the build
    // until it is listed too.
    return std::size(kNamed) == kCityColumns.size();
}());

// The caller must have checked the range: a negative column would become a huge index in the cast.
const CityColumn& ColumnOf(int nColumn) {
    return kCityColumns[static_cast<std::size_t>(nColumn)];
}

} // namespace

// m_table is built from m_editor, which the class declares first and so initializes first. Both
// signals are needed, since Qt wants a begin call before the rows change and the matching end call
// after.
CityTableModel::CityTableModel(EditorSignals& editor, QObject* pParent)
    : QAbstractTableModel(pParent), m_editor(editor.Editor()), m_table(m_editor) {
    connect(&editor, &EditorSignals::AboutToChange, this, &CityTableModel::OnAboutToChange);
    connect(&editor, &EditorSignals::HasChanged, this, &CityTableModel::OnHasChanged);
}

// A valid parent is a cell, and cells in a flat table have no children, hence 0. The count is read
// from the editor on each call, so it changes the moment the editor's does.
int CityTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_editor.CityCount());
}

int CityTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CityTableModel::headerData(int nSection, Qt::Orientation orientation, int nRole) const {
    // Vertical headers are left to Qt, which numbers rows from 1: the city at index 0 is headed 1.
    if (orientation == Qt::Vertical ||
        (nRole != Qt::DisplayRole && nRole != Qt::ToolTipRole && nRole != Qt::InitialSortOrderRole))
        return QAbstractTableModel::headerData(nSection, orientation, nRole);
    if (nSection < 0 || nSection >= ColumnCount)
        return {};
    const CityColumn& column = ColumnOf(nSection);
    // Qt asks for this role when a header is first clicked, so a column can start with its largest
    // values on top.
    if (nRole == Qt::InitialSortOrderRole)
        return static_cast<int>(planner::FirstSortOrder(column) == planner::SortOrder::Descending
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder);
    if (nRole == Qt::ToolTipRole) {
        const std::string tip = planner::ColumnTip(column);
        return tip.empty() ? QVariant() : QVariant(ToQString(tip));
    }
    return ToQString(planner::ColumnHeading(column));
}

// Takes any number, even -1 from an invalid index, because the range is tested before the column
// is looked up.
bool CityTableModel::IsComputed(int nColumn) {
    return nColumn >= 0 && nColumn < ColumnCount && ColumnOf(nColumn).kind == CellKind::Result;
}

bool CityTableModel::HasColumn(int nColumn) const {
    return nColumn >= 0 && nColumn < ColumnCount &&
           planner::IsShown(ColumnOf(nColumn), m_editor.GetEmpire());
}

int CityTableModel::Compare(int nRowA, int nRowB, int nColumn) const {
    return m_table.Compare(static_cast<std::size_t>(nRowA), static_cast<std::size_t>(nRowB),
                           ColumnOf(nColumn));
}

// Computed cells keep the base flags and so open no editor. A flag cell can be ticked but not
// edited as text, which matches setData: it takes a flag through CheckStateRole and refuses it
// under EditRole.
Qt::ItemFlags CityTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!index.isValid() || IsComputed(index.column()))
        return flags;
    if (ColumnOf(index.column()).kind == CellKind::Flag)
        return flags | Qt::ItemIsUserCheckable;
    return flags | Qt::ItemIsEditable;
}

QVariant CityTableModel::DisplayValue(std::size_t nCity, int nColumn) const {
    // Numbers too as the core writes them, as on the page: Qt would write a number as the
    // locale of the moment does ("1.000" in German), which no other view does.
    const std::string text = m_table.CellText(nCity, ColumnOf(nColumn));
    // An empty text becomes an invalid QVariant, which Qt reads as no data for the cell.
    return text.empty() ? QVariant() : QVariant(ToQString(text));
}

QVariant CityTableModel::data(const QModelIndex& index, int nRole) const {
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= m_editor.CityCount())
        return {};
    const auto nCity = static_cast<std::size_t>(index.row());
    const EmpireCity& city = m_editor.GetEmpire().cities[nCity];
    const int nColumn = index.column();
    const bool bFlag = ColumnOf(nColumn).kind == CellKind::Flag;
    switch (nRole) {
    case Qt::DisplayRole:
        // A flag is shown by its tick box alone.
        return bFlag ? QVariant() : DisplayValue(nCity, nColumn);
    case Qt::EditRole:
        // The seat's list takes the seat's place in it.
        if (nColumn == SeatColumn)
            return static_cast<int>(city.seat);
        return ToQString(m_table.EditText(nCity, ColumnOf(nColumn)));
    case WholeNameRole:
        if (nColumn != NameColumn)
            return {};
        return ToQString(planner::WholeName(m_editor.Notes(nCity).name));
    case Qt::CheckStateRole:
        if (!bFlag)
            return {};
        // CellNumber gives the flag as a number: 0 is unticked, anything else ticked.
        return m_table.CellNumber(nCity, ColumnOf(nColumn)) != 0 ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        if (nColumn == NameColumn || nColumn == SeatColumn)
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
        // The bold font depends on the city and not on the column, so the whole row of a city with
        // a seat stands out.
        if (city.seat != Seat::None) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::ToolTipRole:
        if (nColumn == SeatColumn && city.seat == Seat::ForbiddenPalace)
            return ToQString(planner::SeatTitle(city.seat));
        // Standings are read only once the empire is worked out; until then a computed cell has no
        // tip. nSeat is the index of another row or of this one, and is turned into a name for the
        // tip.
        if (IsComputed(nColumn) && m_editor.Calculation().IsWorkedOut()) {
            const std::size_t nSeat = m_editor.Calculation().Standings()[nCity].nSeat;
            return PlainTip(ToQString(planner::SeatTipText(planner::CityName(m_editor, nSeat))));
        }
        return {};
    default:
        return {};
    }
}

bool CityTableModel::setData(const QModelIndex& index, const QVariant& value, int nRole) {
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= m_editor.CityCount() ||
        IsComputed(index.column()))
        return false;
    const auto nCity = static_cast<std::size_t>(index.row());
    const CityColumn& column = ColumnOf(index.column());
    // Any state other than Checked is written as "0", so a partly checked value would clear the
    // flag.
    if (nRole == Qt::CheckStateRole && column.kind == CellKind::Flag)
        return Taken(m_table.Edit(nCity, column, value.toInt() == Qt::Checked ? "1" : "0"));
    if (nRole != Qt::EditRole)
        return false;
    switch (column.kind) {
    case CellKind::Text:
        // A name left as it was is no edit: its bytes stay, even where they are not UTF-8 and
        // so came back from the editor changed.
        if (value.toString() == ToQString(m_table.EditText(nCity, column)))
            return true;
        return Taken(m_table.Edit(nCity, column, value.toString().toStdString()));
    case CellKind::Seat: {
        // The list gives the seat's place in it; a seat typed in a cell is read as a word.
        bool bNumber = false;
        const int nSeat = value.toInt(&bNumber);
        // The bounds keep the cast within the enum. Digits typed as text convert too, so "1" is
        // taken as a place in the list, while "palace" fails the conversion and goes on as a word.
        if (bNumber && nSeat >= 0 && nSeat <= static_cast<int>(Seat::ForbiddenPalace))
            return Taken(m_table.Edit(nCity, column, SeatText(static_cast<Seat>(nSeat))));
        return Taken(m_table.Edit(nCity, column, value.toString().toStdString()));
    }
    case CellKind::Number:
        // Passed on as text without the blanks around it, so that the core's table decides whether
        // it is a number it can take.
        return Taken(m_table.Edit(nCity, column, value.toString().trimmed().toStdString()));
    default:
        return false;
    }
}

// Gives setData its result: with no refusal it returns true, otherwise it emits the reason and
// returns false, which tells the view that the value was not set.
bool CityTableModel::Taken(const std::optional<std::string>& refusal) {
    if (refusal)
        emit EntryRefused(ToQString(*refusal));
    return !refusal;
}

void CityTableModel::AddCity() {
    TellAdded(m_table.AddCity());
}

void CityTableModel::FoundCity(int nPosNwSe, int nPosNeSw) {
    TellAdded(m_table.FoundCity(nPosNwSe, nPosNeSw));
}

void CityTableModel::DuplicateCity(std::size_t nCity) {
    TellAdded(m_table.DuplicateCity(nCity));
}

// There are three outcomes: a refusal is reported, a new city is announced by its index, and
// kNoCity without a refusal passes silently.
void CityTableModel::TellAdded(const planner::CityTable::Added& added) {
    if (added.refusal)
        emit EntryRefused(ToQString(*added.refusal));
    else if (added.nCity != kNoCity)
        emit CityAdded(added.nCity);
}

void CityTableModel::DeleteCities(std::vector<std::size_t> cities) {
    m_table.DeleteCities(std::move(cities));
}

// Must run while the editor still holds the old cities, as Qt records its persistent indexes here.
// An insertion or removal covers a single row, so first and last are the same: inserting city 3
// announces rows 3 to 3. The remaining kinds keep the row count and need no begin call.
void CityTableModel::OnAboutToChange(const EditorChange& change) {
    const int nRow = static_cast<int>(change.nCity);
    switch (change.kind) {
    case EditorChange::Reset:
        beginResetModel();
        break;
    case EditorChange::Inserted:
        beginInsertRows({}, nRow, nRow);
        break;
    case EditorChange::Removed:
        beginRemoveRows({}, nRow, nRow);
        break;
    default:
        break;
    }
}

// A change of any city may change every city's standing: the computed columns of every row
// are told, the rest only where a known city changed.
void CityTableModel::OnHasChanged(const EditorChange& change) {
    // Comes before any end call or signal, because views may call data or Compare while those are
    // being delivered.
    m_table.Forget();
    switch (change.kind) {
    case EditorChange::Reset:
        endResetModel();
        return;
    // Leaves before the signal at the end, so no cell is repainted for it.
    case EditorChange::History:
        return;
    case EditorChange::Inserted:
        endInsertRows();
        break;
    case EditorChange::Removed:
        endRemoveRows();
        break;
    case EditorChange::Cities:
        // An index at or past the city count stands for no single city, so the whole table is
        // announced instead.
        if (change.nCity < m_editor.CityCount()) {
            const int nRow = static_cast<int>(change.nCity);
            emit dataChanged(index(nRow, 0), index(nRow, ColumnCount - 1));
        } else if (rowCount() > 0) {
            emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
        }
        break;
    // No input cell is announced on its own account; the signal below covers columns 2 to 11,
    // along with the inputs that lie among them.
    case EditorChange::Settings:
        break;
    }
    // The results columns lie between the inputs: every row's span from the first to the last.
    if (rowCount() > 0)
        emit dataChanged(index(0, TotalColumn), index(rowCount() - 1, CloserColumn));
}

CitySortModel::CitySortModel(CityTableModel& cities, QObject* pParent)
    : QSortFilterProxyModel(pParent), m_cities(cities) {
    setSourceModel(&cities);
}

// Qt passes indexes of the source model, so their rows are city numbers and go to Compare
// unmapped. If cities 2 and 5 tie, an ascending sort finds 2 < 5; a descending one asks about (5,
// 2), finds 5 > 2, and city 2 still comes first.
bool CitySortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    if (const int nOrder = m_cities.Compare(left.row(), right.row(), left.column()); nOrder != 0)
        return nOrder < 0;
    // Ties in the file's order, not in the last sort's, whichever way round: a descending sort
    // asks with the two swapped.
    return sortOrder() == Qt::AscendingOrder ? left.row() < right.row() : left.row() > right.row();
}
