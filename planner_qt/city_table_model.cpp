#include "planner_qt/city_table_model.h"

#include <QFont>
#include <QUndoStack>
#include <algorithm>
#include <unordered_set>

#include "files/city_fields.h"
#include "files/empire_file.h"
#include "model/record_fields.h"
#include "planner_qt/planner_command.h"
#include "planner_qt/shown_name.h"
#include "qt/qt_text.h"

namespace {

constexpr CityField kPositionField{kPosNwSeColumn, "", nullptr, FieldKind::Number, kPositionRange};

int PositionKey(int nPosNwSe, int nPosNeSw) {
    return nPosNwSe * (kPositionRange.nMax + 1) + nPosNeSw;
}

} // namespace

CityTableModel::CityTableModel(QUndoStack& undoStack, QObject* pParent)
    : QAbstractTableModel(pParent), m_undoStack(undoStack) {
    SetDocument(NewDocument());
}

int CityTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(CityCount());
}

int CityTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CityTableModel::headerData(int nSection, Qt::Orientation orientation, int nRole) const {
    if (orientation == Qt::Horizontal && nRole == Qt::ToolTipRole)
        return ColumnToolTip(nSection);
    if (orientation == Qt::Vertical || nRole != Qt::DisplayRole)
        return QAbstractTableModel::headerData(nSection, orientation, nRole);
    switch (nSection) {
    case NameColumn:
        return tr("Name");
    case PosNwSeColumn:
        return tr("NW-SE");
    case PosNeSwColumn:
        return tr("NE-SW");
    case SeatColumn:
        return tr("Seat");
    case BuildingsColumn:
        return tr("Bldgs");
    case WltkColumn:
        return tr("WLTK");
    case ConnectedColumn:
        return tr("Conn");
    case DistNwSeColumn:
        return tr("Dist\nNW-SE");
    case DistNeSwColumn:
        return tr("Dist\nNE-SW");
    case CloserColumn:
        return tr("Closer");
    case TotalCitiesColumn:
        return tr("Total");
    case TotalColumn:
        return tr("Corr.\n%");
    case DistanceColumn:
        return tr("Dist.\n%");
    case CitiesColumn:
        return tr("Cities\n%");
    default:
        return {};
    }
}

QString CityTableModel::ColumnToolTip(int nSection) {
    switch (nSection) {
    case PosNwSeColumn:
        return tr("Position along the north-west/south-east diagonal");
    case PosNeSwColumn:
        return tr("Position along the north-east/south-west diagonal");
    case BuildingsColumn:
        return tr("Anti-corruption buildings");
    case WltkColumn:
        return tr("We Love the King day (shields only)");
    case ConnectedColumn:
        return tr("Connected to the empire");
    case DistNwSeColumn:
    case DistNeSwColumn:
        return tr("Distance to the city's seat along the diagonal");
    case CloserColumn:
        return tr("Cities nearer to their seat than this one");
    case TotalCitiesColumn:
        return tr("Cities in the empire");
    case TotalColumn:
        return tr("Total corruption (%)");
    case DistanceColumn:
        return tr("Corruption from the distance to the seat (%)");
    case CitiesColumn:
        return tr("Corruption from the number of cities (%)");
    default:
        return {};
    }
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
    const EmpireCity& city = GetEmpire().cities[nCity];
    switch (nColumn) {
    case NameColumn:
        return ShownName(m_notes[nCity].name);
    case PosNwSeColumn:
        return city.nPosNwSe;
    case PosNeSwColumn:
        return city.nPosNeSw;
    case SeatColumn:
        return city.seat == Seat::Capital           ? tr("Capital")
               : city.seat == Seat::ForbiddenPalace ? tr("Palace")
                                                    : QString();
    case BuildingsColumn:
        return city.nBuildings;
    default:
        break;
    }
    if (!m_calculation.IsWorkedOut())
        return {};
    const CityStanding& standing = m_calculation.Standings()[nCity];
    switch (nColumn) {
    case DistNwSeColumn:
        return standing.nDistNwSe;
    case DistNeSwColumn:
        return standing.nDistNeSw;
    case CloserColumn:
        return standing.nCloserCities;
    case TotalCitiesColumn:
        return standing.nTotalCities;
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
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= CityCount())
        return {};
    const auto nCity = static_cast<std::size_t>(index.row());
    const EmpireCity& city = GetEmpire().cities[nCity];
    const int nColumn = index.column();
    const bool bFlag = nColumn == WltkColumn || nColumn == ConnectedColumn;
    switch (nRole) {
    case Qt::DisplayRole:
        return bFlag ? QVariant() : DisplayValue(nCity, nColumn);
    case Qt::EditRole:
        if (nColumn == SeatColumn)
            return static_cast<int>(city.seat);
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
            return tr("Forbidden Palace");
        if (IsComputed(nColumn) && m_calculation.IsWorkedOut()) {
            const std::size_t nSeat = m_calculation.Standings()[nCity].nSeat;
            return tr("Seat: %1").arg(CityName(nSeat));
        }
        return {};
    default:
        return {};
    }
}

bool CityTableModel::setData(const QModelIndex& index, const QVariant& value, int nRole) {
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= CityCount() ||
        IsComputed(index.column()))
        return false;
    const auto nCity = static_cast<std::size_t>(index.row());
    const int nColumn = index.column();
    if (nRole == Qt::CheckStateRole && (nColumn == WltkColumn || nColumn == ConnectedColumn)) {
        CityEntry entry = Entry(nCity);
        const int nValue = value.toInt() == Qt::Checked ? 1 : 0;
        (nColumn == WltkColumn ? entry.city.bWltk : entry.city.bConnected) = nValue;
        EditCities(tr("Change %1 of %2")
                       .arg(headerData(nColumn, Qt::Horizontal).toString(), CityName(nCity)),
                   {{nCity, entry}});
        return true;
    }
    if (nRole != Qt::EditRole)
        return false;
    switch (nColumn) {
    case NameColumn: {
        // The editor opens on the name as shown: left so, a name cut short stays whole.
        if (value.toString() == ShownName(m_notes[nCity].name))
            return true;
        CityEntry entry = Entry(nCity);
        entry.notes.name = value.toString().toStdString();
        if (entry.notes.name != m_notes[nCity].name)
            EditCities(tr("Rename %1").arg(CityName(nCity)), {{nCity, entry}});
        return true;
    }
    case PosNwSeColumn:
    case PosNeSwColumn:
        return SetPosition(nCity, nColumn, value.toString().trimmed());
    case SeatColumn:
        return SetSeat(nCity, value);
    case BuildingsColumn:
        return SetNumber(nCity, nColumn, value.toString().trimmed());
    default:
        return false;
    }
}

bool CityTableModel::Refuse(std::size_t nCity, int nColumn, const QString& why) {
    // The headers are short; a message names the column in full where it can.
    const QString column = nColumn == BuildingsColumn
                               ? tr("Buildings")
                               : headerData(nColumn, Qt::Horizontal).toString();
    emit EntryRefused(
        tr("%1, %2: %3; it stays %4")
            .arg(CityName(nCity), column, why, DisplayValue(nCity, nColumn).toString()));
    return false;
}

bool CityTableModel::SetPosition(std::size_t nCity, int nColumn, const QString& text) {
    const std::string typed = text.toStdString();
    int nValue = 0;
    if (!ParseFieldValue(kPositionField, typed, nValue))
        return Refuse(nCity, nColumn, ToQString(DescribeRefusedValue(kPositionField, typed)));
    CityEntry entry = Entry(nCity);
    (nColumn == PosNwSeColumn ? entry.city.nPosNwSe : entry.city.nPosNeSw) = nValue;
    if (entry.city == GetEmpire().cities[nCity])
        return true;
    const std::size_t nThere = CityAt(entry.city.nPosNwSe, entry.city.nPosNeSw);
    if (nThere != kNoCity)
        return Refuse(nCity, nColumn,
                      tr("%1 already stands at %2, %3")
                          .arg(CityName(nThere))
                          .arg(entry.city.nPosNwSe)
                          .arg(entry.city.nPosNeSw));
    EditCities(tr("Move %1").arg(CityName(nCity)), {{nCity, entry}});
    return true;
}

bool CityTableModel::SetNumber(std::size_t nCity, int nColumn, const QString& text) {
    const CityField& field = *FindFieldByColumn(FieldOf(&CCorruptionRecord::m_nNumBldgs).name);
    const std::string typed = text.toStdString();
    int nValue = 0;
    if (!ParseFieldValue(field, typed, nValue))
        return Refuse(nCity, nColumn, ToQString(DescribeRefusedValue(field, typed)));
    CityEntry entry = Entry(nCity);
    entry.city.nBuildings = nValue;
    if (entry.city != GetEmpire().cities[nCity])
        EditCities(tr("Change buildings of %1").arg(CityName(nCity)), {{nCity, entry}});
    return true;
}

bool CityTableModel::SetSeat(std::size_t nCity, const QVariant& value) {
    Seat seat = Seat::None;
    bool bNumber = false;
    const int nSeat = value.toInt(&bNumber);
    const QString text = value.toString().trimmed();
    if (bNumber && nSeat >= 0 && nSeat <= static_cast<int>(Seat::ForbiddenPalace))
        seat = static_cast<Seat>(nSeat);
    else if (text.compare(ToQString(kCapitalSeat), Qt::CaseInsensitive) == 0 ||
             text.compare(tr("Capital"), Qt::CaseInsensitive) == 0)
        seat = Seat::Capital;
    else if (text.compare(ToQString(kPalaceSeat), Qt::CaseInsensitive) == 0 ||
             text.compare(tr("Forbidden Palace"), Qt::CaseInsensitive) == 0 ||
             text.compare(tr("Palace"), Qt::CaseInsensitive) == 0)
        seat = Seat::ForbiddenPalace;
    else if (!text.isEmpty())
        return Refuse(
            nCity, SeatColumn,
            tr("\"%1\" is not a seat: choose Capital, Forbidden Palace or none").arg(text));
    const Empire& empire = GetEmpire();
    if (empire.cities[nCity].seat == seat)
        return true;
    // One capital and one Forbidden Palace: the city that held the seat gives it up.
    CityChanges changes;
    for (std::size_t i = 0; i < empire.cities.size(); ++i) {
        if (i != nCity && seat != Seat::None && empire.cities[i].seat == seat) {
            changes.emplace_back(i, Entry(i));
            changes.back().second.city.seat = Seat::None;
        }
    }
    changes.emplace_back(nCity, Entry(nCity));
    changes.back().second.city.seat = seat;
    const QString text2 = seat == Seat::Capital           ? tr("Make %1 the capital")
                          : seat == Seat::ForbiddenPalace ? tr("Move the Forbidden Palace to %1")
                                                          : tr("Take the seat from %1");
    EditCities(text2.arg(CityName(nCity)), std::move(changes));
    return true;
}

CityEntry CityTableModel::Entry(std::size_t nCity) const {
    return {GetEmpire().cities[nCity], m_notes[nCity]};
}

QString CityTableModel::CityName(std::size_t nCity) const {
    if (nCity >= CityCount())
        return {};
    if (!m_notes[nCity].name.empty())
        return ShownName(m_notes[nCity].name);
    const EmpireCity& city = GetEmpire().cities[nCity];
    return tr("the city at %1, %2").arg(city.nPosNwSe).arg(city.nPosNeSw);
}

std::size_t CityTableModel::CityAt(int nPosNwSe, int nPosNeSw) const {
    const std::vector<EmpireCity>& cities = GetEmpire().cities;
    for (std::size_t i = 0; i < cities.size(); ++i) {
        if (cities[i].nPosNwSe == nPosNwSe && cities[i].nPosNeSw == nPosNeSw)
            return i;
    }
    return kNoCity;
}

QString CityTableModel::ProblemText() const {
    const std::optional<EmpireProblem> problem = FindProblem(GetEmpire());
    if (!problem)
        return {};
    switch (problem->kind) {
    case EmpireProblem::NoCapital:
        return tr("No capital: make one city the capital in the Seat column");
    case EmpireProblem::SecondCapital:
        return tr("%1 and %2 are both capitals")
            .arg(CityName(problem->nOther), CityName(problem->nCity));
    case EmpireProblem::SecondPalace:
        return tr("%1 and %2 both hold a Forbidden Palace")
            .arg(CityName(problem->nOther), CityName(problem->nCity));
    case EmpireProblem::SharedPosition:
        return tr("%1 and %2 stand on the same position")
            .arg(CityName(problem->nOther), CityName(problem->nCity));
    case EmpireProblem::PositionOutOfRange:
        return tr("%1 stands outside the map").arg(CityName(problem->nCity));
    case EmpireProblem::TooManyCities:
        return tr("An empire holds at most %1 cities").arg(kMaxEmpireCities);
    }
    return {};
}

EmpireDocument CityTableModel::Document() const {
    return {GetEmpire(), m_notes, m_extraColumns};
}

void CityTableModel::SetDocument(EmpireDocument document) {
    beginResetModel();
    document.notes.resize(document.empire.cities.size());
    for (CityNotes& notes : document.notes)
        notes.extra.resize(document.extraColumns.size());
    m_notes = std::move(document.notes);
    m_extraColumns = std::move(document.extraColumns);
    m_calculation.SetEmpire(std::move(document.empire));
    endResetModel();
    emit EmpireChanged();
}

EmpireDocument CityTableModel::NewDocument() {
    EmpireDocument document;
    EmpireCity capital;
    capital.seat = Seat::Capital;
    capital.nPosNwSe = document.empire.settings.m_nMapWidth / 2;
    capital.nPosNeSw = document.empire.settings.m_nMapHeight / 2;
    document.empire.cities.push_back(capital);
    document.notes.push_back({tr("Capital").toStdString(), {}});
    return document;
}

void CityTableModel::EditCities(const QString& text, CityChanges changes) {
    CityChanges before;
    for (const auto& [nCity, entry] : changes)
        before.emplace_back(nCity, Entry(nCity));
    m_undoStack.push(new PlannerCommand(
        text, [this, after = std::move(changes)] { ApplyCities(after); },
        [this, before = std::move(before)] { ApplyCities(before); }));
}

void CityTableModel::EditSettings(const CCorruptionRecord& settings) {
    const CCorruptionRecord before = GetEmpire().settings;
    if (settings == before)
        return;
    m_undoStack.push(new PlannerCommand(
        tr("Change the empire's settings"), [this, settings] { ApplySettings(settings); },
        [this, before] { ApplySettings(before); }));
}

std::pair<int, int> CityTableModel::FreePositionNear(int nPosNwSe, int nPosNeSw) const {
    std::unordered_set<int> taken;
    for (const EmpireCity& city : GetEmpire().cities)
        taken.insert(PositionKey(city.nPosNwSe, city.nPosNeSw));
    const auto isFree = [&taken](int p, int q) {
        return kPositionRange.Contains(p) && kPositionRange.Contains(q) &&
               taken.count(PositionKey(p, q)) == 0;
    };
    // Rings of growing size around the wished position, east of it first.
    for (int r = 0; r <= kPositionRange.nMax; ++r) {
        for (int d = -r; d <= r; ++d) {
            for (const auto& [p, q] :
                 {std::pair{nPosNwSe + r, nPosNeSw + d}, std::pair{nPosNwSe + d, nPosNeSw + r},
                  std::pair{nPosNwSe - r, nPosNeSw + d}, std::pair{nPosNwSe + d, nPosNeSw - r}}) {
                if (isFree(p, q))
                    return {p, q};
            }
        }
    }
    return {nPosNwSe, nPosNeSw}; // every position taken: the engine reports the clash
}

std::string CityTableModel::UnusedName(const QString& base) const {
    for (std::size_t n = CityCount() + 1;; ++n) {
        const std::string name = base.arg(n).toStdString();
        if (std::none_of(m_notes.begin(), m_notes.end(),
                         [&name](const CityNotes& notes) { return notes.name == name; }))
            return name;
    }
}

void CityTableModel::AddCity() {
    const EmpireSeats seats = FindSeats(GetEmpire());
    const CCorruptionRecord& settings = GetEmpire().settings;
    int p = settings.m_nMapWidth / 2, q = settings.m_nMapHeight / 2;
    if (seats.nCapital != kNoCity) {
        p = GetEmpire().cities[seats.nCapital].nPosNwSe;
        q = GetEmpire().cities[seats.nCapital].nPosNeSw;
    }
    const auto [nFreeNwSe, nFreeNeSw] = FreePositionNear(p, q);
    FoundCity(nFreeNwSe, nFreeNeSw);
}

void CityTableModel::FoundCity(int nPosNwSe, int nPosNeSw) {
    if (CityAt(nPosNwSe, nPosNeSw) != kNoCity || !kPositionRange.Contains(nPosNwSe) ||
        !kPositionRange.Contains(nPosNeSw))
        return;
    CityEntry entry;
    entry.city.nPosNwSe = nPosNwSe;
    entry.city.nPosNeSw = nPosNeSw;
    entry.notes.name = UnusedName(tr("City %1"));
    entry.notes.extra.resize(m_extraColumns.size());
    InsertCity(CityCount(), entry, tr("Found %1").arg(ToQString(entry.notes.name)));
}

void CityTableModel::DuplicateCity(std::size_t nCity) {
    if (nCity >= CityCount())
        return;
    CityEntry entry = Entry(nCity);
    entry.city.seat = Seat::None;
    // The copy's name is the whole name's, not the name as shown.
    const std::string& name = m_notes[nCity].name;
    entry.notes.name =
        tr("%1 (copy)").arg(name.empty() ? CityName(nCity) : ToQString(name)).toStdString();
    std::tie(entry.city.nPosNwSe, entry.city.nPosNeSw) =
        FreePositionNear(entry.city.nPosNwSe, entry.city.nPosNeSw);
    InsertCity(nCity + 1, entry, tr("Duplicate %1").arg(CityName(nCity)));
}

// Every city the player adds comes here, where the empire is held to the most cities it may
// have.
void CityTableModel::InsertCity(std::size_t nAt, const CityEntry& entry, const QString& text) {
    if (CityCount() >= kMaxEmpireCities) {
        emit EntryRefused(
            tr("An empire holds at most %1 cities: no city was added").arg(kMaxEmpireCities));
        return;
    }
    m_undoStack.push(new PlannerCommand(
        text, [this, nAt, entry] { ApplyInsert(nAt, entry); }, [this, nAt] { ApplyRemove(nAt); }));
    emit CityAdded(nAt);
}

void CityTableModel::DeleteCities(std::vector<std::size_t> cities) {
    std::sort(cities.begin(), cities.end(), std::greater<>());
    cities.erase(std::unique(cities.begin(), cities.end()), cities.end());
    if (cities.empty() || cities.front() >= CityCount())
        return;
    const QString text = cities.size() == 1
                             ? tr("Delete %1").arg(CityName(cities.front()))
                             : tr("Delete %n cities", nullptr, static_cast<int>(cities.size()));
    m_undoStack.beginMacro(text);
    for (std::size_t nCity : cities) {
        const CityEntry entry = Entry(nCity);
        m_undoStack.push(new PlannerCommand(
            text, [this, nCity] { ApplyRemove(nCity); },
            [this, nCity, entry] { ApplyInsert(nCity, entry); }));
    }
    m_undoStack.endMacro();
}

void CityTableModel::MovePalaceTo(std::size_t nCity) {
    if (nCity < CityCount() && GetEmpire().cities[nCity].seat == Seat::None)
        SetSeat(nCity, static_cast<int>(Seat::ForbiddenPalace));
}

void CityTableModel::MoveCityLive(std::size_t nCity, int nPosNwSe, int nPosNeSw) {
    if (nCity >= CityCount())
        return;
    m_calculation.MoveCity(nCity, nPosNwSe, nPosNeSw);
    Recalculated();
}

void CityTableModel::FinishMove(std::size_t nCity, int nFromNwSe, int nFromNeSw) {
    if (nCity >= CityCount())
        return;
    const CityEntry after = Entry(nCity);
    if (after.city.nPosNwSe == nFromNwSe && after.city.nPosNeSw == nFromNeSw)
        return;
    CityEntry before = after;
    before.city.nPosNwSe = nFromNwSe;
    before.city.nPosNeSw = nFromNeSw;
    m_undoStack.push(new PlannerCommand(
        tr("Move %1").arg(CityName(nCity)),
        [this, nCity, after] {
            ApplyCities({{nCity, after}});
        },
        [this, nCity, before] {
            ApplyCities({{nCity, before}});
        },
        PlannerCommand::FirstRedo::AlreadyApplied));
}

void CityTableModel::ApplyCities(const CityChanges& changes) {
    Empire empire = GetEmpire();
    for (const auto& [nCity, entry] : changes) {
        empire.cities[nCity] = entry.city;
        m_notes[nCity] = entry.notes;
    }
    m_calculation.SetEmpire(std::move(empire));
    Recalculated();
}

void CityTableModel::ApplySettings(const CCorruptionRecord& settings) {
    Empire empire = GetEmpire();
    empire.settings = settings;
    m_calculation.SetEmpire(std::move(empire));
    Recalculated();
}

void CityTableModel::ApplyInsert(std::size_t nCity, const CityEntry& entry) {
    const int nRow = static_cast<int>(nCity);
    beginInsertRows({}, nRow, nRow);
    Empire empire = GetEmpire();
    empire.cities.insert(empire.cities.begin() + nRow, entry.city);
    m_notes.insert(m_notes.begin() + nRow, entry.notes);
    m_calculation.SetEmpire(std::move(empire));
    endInsertRows();
    Recalculated();
}

void CityTableModel::ApplyRemove(std::size_t nCity) {
    const int nRow = static_cast<int>(nCity);
    beginRemoveRows({}, nRow, nRow);
    Empire empire = GetEmpire();
    empire.cities.erase(empire.cities.begin() + nRow);
    m_notes.erase(m_notes.begin() + nRow);
    m_calculation.SetEmpire(std::move(empire));
    endRemoveRows();
    Recalculated();
}

void CityTableModel::Recalculated() {
    if (CityCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    emit EmpireChanged();
}
