#include "planner_qt/city_table_model.h"

#include <QFont>
#include <algorithm>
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

constexpr CityField kPositionField{kPosNwSeColumn, "", nullptr, FieldKind::Number, kPositionRange};
constexpr CityField kShieldsField{kShieldsColumn, "", nullptr, FieldKind::Number, kShieldsRange};
constexpr CityField kTradeField{kTradeColumn, "", nullptr, FieldKind::Number, kTradeRange};

using Model = CityTableModel;

// The model's columns are the core's, in the core's order: each of its names is checked here
// against the file's column of the core's entry at its place.
static_assert(Model::ColumnCount == kCityColumns.size());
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
    return std::size(kNamed) == kCityColumns.size();
}());

const CityColumn& ColumnOf(int nColumn) {
    return kCityColumns[static_cast<std::size_t>(nColumn)];
}

} // namespace

CityTableModel::CityTableModel(EditorSignals& editor, QObject* pParent)
    : QAbstractTableModel(pParent), m_editor(editor.Editor()) {
    connect(&editor, &EditorSignals::AboutToChange, this, &CityTableModel::OnAboutToChange);
    connect(&editor, &EditorSignals::HasChanged, this, &CityTableModel::OnHasChanged);
}

int CityTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_editor.CityCount());
}

int CityTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CityTableModel::headerData(int nSection, Qt::Orientation orientation, int nRole) const {
    if (orientation == Qt::Vertical || (nRole != Qt::DisplayRole && nRole != Qt::ToolTipRole))
        return QAbstractTableModel::headerData(nSection, orientation, nRole);
    if (nSection < 0 || nSection >= ColumnCount)
        return {};
    const CityColumn& column = ColumnOf(nSection);
    if (nRole == Qt::ToolTipRole) {
        const std::string tip = planner::ColumnTip(column);
        return tip.empty() ? QVariant() : QVariant(ToQString(tip));
    }
    return ToQString(planner::ColumnHeading(column));
}

bool CityTableModel::IsComputed(int nColumn) {
    return nColumn >= 0 && nColumn < ColumnCount && ColumnOf(nColumn).kind == CellKind::Result;
}

bool CityTableModel::HasColumn(int nColumn) const {
    return nColumn >= 0 && nColumn < ColumnCount &&
           planner::IsShown(ColumnOf(nColumn), m_editor.GetEmpire());
}

const std::vector<CorruptionLosses>& CityTableModel::Losses() const {
    if (!m_bLossesKnown) {
        m_losses = LossesOf(m_editor.GetEmpire(), m_editor.Calculation().Standings());
        m_bLossesKnown = true;
    }
    return m_losses;
}

Qt::ItemFlags CityTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!index.isValid() || IsComputed(index.column()))
        return flags;
    if (index.column() == WltkColumn || index.column() == ConnectedColumn)
        return flags | Qt::ItemIsUserCheckable;
    return flags | Qt::ItemIsEditable;
}

QVariant CityTableModel::DisplayValue(std::size_t nCity, int nColumn) const {
    const EmpireCity& city = m_editor.GetEmpire().cities[nCity];
    switch (nColumn) {
    case NameColumn:
        return ShownName(m_editor.Notes(nCity).name);
    case PosNwSeColumn:
        return city.nPosNwSe;
    case PosNeSwColumn:
        return city.nPosNeSw;
    case SeatColumn:
        return SeatLabel(city.seat);
    case BuildingsColumn:
        return city.nBuildings;
    case ShieldsColumn:
        return city.nShields;
    case TradeColumn:
        return city.nTrade;
    default:
        break;
    }
    if (!m_editor.Calculation().IsWorkedOut())
        return {};
    const CityStanding& standing = m_editor.Calculation().Standings()[nCity];
    switch (nColumn) {
    case DistNwSeColumn:
        return standing.nDistNwSe;
    case DistNeSwColumn:
        return standing.nDistNeSw;
    case CloserColumn:
        return standing.nCloserCities;
    case LostShieldsColumn:
        return QVariant::fromValue(static_cast<qlonglong>(Losses()[nCity].nLostShields));
    case LostTradeColumn:
        return QVariant::fromValue(static_cast<qlonglong>(Losses()[nCity].nLostTrade));
    case TotalColumn:
        return standing.results.nTotal;
    case DistanceColumn:
        return standing.results.nDistance;
    case CitiesColumn:
        return standing.results.nCities;
    default:
        return {};
    }
}

QVariant CityTableModel::data(const QModelIndex& index, int nRole) const {
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= m_editor.CityCount())
        return {};
    const auto nCity = static_cast<std::size_t>(index.row());
    const EmpireCity& city = m_editor.GetEmpire().cities[nCity];
    const int nColumn = index.column();
    const bool bFlag = nColumn == WltkColumn || nColumn == ConnectedColumn;
    switch (nRole) {
    case Qt::DisplayRole:
        // A name is shown as every view shows it; the editor and the sort take it as it is.
        if (nColumn == NameColumn)
            return ToQString(planner::ShownName(m_editor.Notes(nCity).name));
        return bFlag ? QVariant() : DisplayValue(nCity, nColumn);
    case Qt::EditRole:
        if (nColumn == SeatColumn)
            return static_cast<int>(city.seat);
        // The editor opens on the whole name, not on the name as shown.
        if (nColumn == NameColumn)
            return ToQString(m_editor.Notes(nCity).name);
        return DisplayValue(nCity, nColumn).toString();
    case Qt::CheckStateRole:
        if (!bFlag)
            return {};
        return (nColumn == WltkColumn ? city.bWltk : city.bConnected) != 0 ? Qt::Checked
                                                                           : Qt::Unchecked;
    case Qt::UserRole: // the sort key
        if (bFlag)
            return nColumn == WltkColumn ? city.bWltk : city.bConnected;
        if (nColumn == SeatColumn)
            return static_cast<int>(city.seat);
        return DisplayValue(nCity, nColumn);
    case Qt::TextAlignmentRole:
        if (nColumn == NameColumn || nColumn == SeatColumn)
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
        if (city.seat != Seat::None) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::ToolTipRole:
        if (nColumn == SeatColumn && city.seat == Seat::ForbiddenPalace)
            return SeatTitle(city.seat);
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
    const int nColumn = index.column();
    if (nRole == Qt::CheckStateRole && (nColumn == WltkColumn || nColumn == ConnectedColumn)) {
        CityEntry entry = m_editor.Entry(nCity);
        const int nValue = value.toInt() == Qt::Checked ? 1 : 0;
        (nColumn == WltkColumn ? entry.city.bWltk : entry.city.bConnected) = nValue;
        m_editor.EditCities(CellEditText(nCity, nColumn), {{nCity, entry}});
        return true;
    }
    if (nRole != Qt::EditRole)
        return false;
    switch (nColumn) {
    case NameColumn: {
        // A name left as it was is no edit (its bytes stay, even where they are not UTF-8).
        if (value.toString() == ToQString(m_editor.Notes(nCity).name))
            return true;
        CityEntry entry = m_editor.Entry(nCity);
        entry.notes.name = value.toString().toStdString();
        if (const std::optional<EditRefusal> refusal =
                m_editor.EditCities(CellEditText(nCity, nColumn), {{nCity, entry}}))
            return Refuse(nCity, nColumn, RefusalText(m_editor, *refusal, entry.city));
        return true;
    }
    case PosNwSeColumn:
    case PosNeSwColumn:
        return SetPosition(nCity, nColumn, value.toString().trimmed());
    case SeatColumn:
        return SetSeat(nCity, value);
    case BuildingsColumn:
    case ShieldsColumn:
    case TradeColumn:
        return SetNumber(nCity, nColumn, value.toString().trimmed());
    default:
        return false;
    }
}

std::string CityTableModel::CellEditText(std::size_t nCity, int nColumn) const {
    return planner::CellEditText(ColumnOf(nColumn), planner::CityName(m_editor, nCity));
}

bool CityTableModel::Refuse(std::size_t nCity, int nColumn, const QString& why) {
    emit EntryRefused(ToQString(planner::CellRefusalText(
        planner::CityName(m_editor, nCity), ColumnOf(nColumn), why.toStdString(),
        DisplayValue(nCity, nColumn).toString().toStdString())));
    return false;
}

bool CityTableModel::SetPosition(std::size_t nCity, int nColumn, const QString& text) {
    const std::string typed = text.toStdString();
    int nValue = 0;
    if (!ParseFieldValue(kPositionField, typed, nValue))
        return Refuse(nCity, nColumn, ToQString(DescribeRefusedValue(kPositionField, typed)));
    CityEntry entry = m_editor.Entry(nCity);
    (nColumn == PosNwSeColumn ? entry.city.nPosNwSe : entry.city.nPosNeSw) = nValue;
    const std::optional<EditRefusal> refusal =
        m_editor.EditCities(CellEditText(nCity, nColumn), {{nCity, entry}});
    if (refusal)
        return Refuse(nCity, nColumn, RefusalText(m_editor, *refusal, entry.city));
    return true;
}

bool CityTableModel::SetNumber(std::size_t nCity, int nColumn, const QString& text) {
    const CityField& field =
        nColumn == ShieldsColumn ? kShieldsField
        : nColumn == TradeColumn
            ? kTradeField
            : *FindFieldByColumn(FieldOf(&CCorruptionRecord::m_nNumBldgs).name);
    const std::string typed = text.toStdString();
    int nValue = 0;
    if (!ParseFieldValue(field, typed, nValue))
        return Refuse(nCity, nColumn, ToQString(DescribeRefusedValue(field, typed)));
    CityEntry entry = m_editor.Entry(nCity);
    (nColumn == ShieldsColumn ? entry.city.nShields
     : nColumn == TradeColumn ? entry.city.nTrade
                              : entry.city.nBuildings) = nValue;
    m_editor.EditCities(CellEditText(nCity, nColumn), {{nCity, entry}});
    return true;
}

// The list gives the seat's number; a seat typed in a cell is read as a word.
bool CityTableModel::SetSeat(std::size_t nCity, const QVariant& value) {
    bool bNumber = false;
    const int nSeat = value.toInt(&bNumber);
    std::optional<Seat> seat;
    if (bNumber && nSeat >= 0 && nSeat <= static_cast<int>(Seat::ForbiddenPalace))
        seat = static_cast<Seat>(nSeat);
    else
        seat = ParseSeat(value.toString());
    if (!seat)
        return Refuse(nCity, SeatColumn,
                      ToQString(planner::SeatRefusalText(value.toString().toStdString())));
    m_editor.SetSeat(SeatEditText(*seat, CityName(m_editor, nCity)).toStdString(), nCity, *seat);
    return true;
}

void CityTableModel::AddCity() {
    const auto [nPosNwSe, nPosNeSw] = m_editor.NewCityPosition();
    FoundCity(nPosNwSe, nPosNeSw);
}

void CityTableModel::FoundCity(int nPosNwSe, int nPosNeSw) {
    // A click on a taken position or off the map founds nothing, and says nothing of it.
    if (m_editor.CityAt(nPosNwSe, nPosNeSw) != kNoCity || !kPositionRange.Contains(nPosNwSe) ||
        !kPositionRange.Contains(nPosNeSw))
        return;
    const CityEntry entry = m_editor.NewCityEntry(
        nPosNwSe, nPosNeSw,
        m_editor.UnusedName([](std::size_t n) { return planner::NewCityName(n); }));
    InsertCity(m_editor.CityCount(), entry, MapFoundText(entry.notes.name));
}

void CityTableModel::DuplicateCity(std::size_t nCity) {
    if (nCity >= m_editor.CityCount())
        return;
    CityEntry entry = m_editor.Entry(nCity);
    entry.city.seat = Seat::None;
    // A copy is placed by the player, so it is part of the empire like any new city.
    entry.city.bConnected = EmpireEditor::NewCity().bConnected;
    // The copy's name is the whole name's, not the name as shown.
    const std::string& name = m_editor.Notes(nCity).name;
    entry.notes.name = planner::CopyName(name.empty() ? planner::CityName(m_editor, nCity) : name);
    std::tie(entry.city.nPosNwSe, entry.city.nPosNeSw) =
        m_editor.FreePositionNear(entry.city.nPosNwSe, entry.city.nPosNeSw);
    InsertCity(nCity + 1, entry, planner::DuplicateEditText(planner::CityName(m_editor, nCity)));
}

void CityTableModel::InsertCity(std::size_t nAt, const CityEntry& entry, const std::string& text) {
    if (const std::optional<EditRefusal> refusal = m_editor.InsertCity(text, nAt, entry)) {
        emit EntryRefused(RefusalText(m_editor, *refusal, entry.city));
        return;
    }
    emit CityAdded(nAt);
}

void CityTableModel::DeleteCities(std::vector<std::size_t> cities) {
    std::erase_if(cities, [this](std::size_t nCity) { return nCity >= m_editor.CityCount(); });
    if (cities.empty())
        return;
    std::sort(cities.begin(), cities.end());
    cities.erase(std::unique(cities.begin(), cities.end()), cities.end());
    std::string text = planner::DeleteEditText(m_editor, cities);
    m_editor.DeleteCities(std::move(text), std::move(cities));
}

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
    m_bLossesKnown = false;
    switch (change.kind) {
    case EditorChange::Reset:
        endResetModel();
        return;
    case EditorChange::History:
        return;
    case EditorChange::Inserted:
        endInsertRows();
        break;
    case EditorChange::Removed:
        endRemoveRows();
        break;
    case EditorChange::Cities:
        if (change.nCity < m_editor.CityCount()) {
            const int nRow = static_cast<int>(change.nCity);
            emit dataChanged(index(nRow, 0), index(nRow, ColumnCount - 1));
        } else if (rowCount() > 0) {
            emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
        }
        break;
    case EditorChange::Settings:
        break;
    }
    // The results columns lie between the inputs: every row's span from the first to the last.
    if (rowCount() > 0)
        emit dataChanged(index(0, TotalColumn), index(rowCount() - 1, CloserColumn));
}
