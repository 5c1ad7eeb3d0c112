#include "planner_qt/empire_text.h"

#include <QCoreApplication>
#include <array>

#include "files/empire_reader.h"
#include "planner_qt/shown_name.h"
#include "qt/qt_text.h"

namespace {

// The words of this file, for their translations.
class EmpireText {
    Q_DECLARE_TR_FUNCTIONS(EmpireText)
};

// The seats' words are marked for translation in their table, and translated here.
QString Tr(const char* text) {
    return EmpireText::tr(text);
}

struct SeatNames {
    Seat seat;
    const char* label;  // the table's cell
    const char* choice; // the list to choose from
    const char* title;  // in full
};

constexpr std::array<SeatNames, 3> kSeatNames = {{
    {Seat::None, "", QT_TRANSLATE_NOOP("EmpireText", "(none)"), ""},
    {Seat::Capital, QT_TRANSLATE_NOOP("EmpireText", "Capital"),
     QT_TRANSLATE_NOOP("EmpireText", "Capital"), QT_TRANSLATE_NOOP("EmpireText", "Capital")},
    {Seat::ForbiddenPalace, QT_TRANSLATE_NOOP("EmpireText", "Palace"),
     QT_TRANSLATE_NOOP("EmpireText", "Palace"),
     QT_TRANSLATE_NOOP("EmpireText", "Forbidden Palace")},
}};

const SeatNames& NamesOf(Seat seat) {
    return kSeatNames[static_cast<std::size_t>(seat)];
}

QString TrOrEmpty(const char* text) {
    return *text == '\0' ? QString() : Tr(text);
}

} // namespace

QString SeatLabel(Seat seat) {
    return TrOrEmpty(NamesOf(seat).label);
}

QString SeatChoice(Seat seat) {
    return Tr(NamesOf(seat).choice);
}

QString SeatTitle(Seat seat) {
    return TrOrEmpty(NamesOf(seat).title);
}

std::optional<Seat> ParseSeat(const QString& text) {
    const QString word = text.trimmed();
    if (word.isEmpty())
        return Seat::None;
    const auto is = [&word](const QString& name) {
        return !name.isEmpty() && word.compare(name, Qt::CaseInsensitive) == 0;
    };
    if (is(ToQString(kCapitalSeat)))
        return Seat::Capital;
    if (is(ToQString(kPalaceSeat)))
        return Seat::ForbiddenPalace;
    for (const SeatNames& names : kSeatNames) {
        if (names.seat != Seat::None && (is(Tr(names.label)) || is(Tr(names.title))))
            return names.seat;
    }
    return std::nullopt;
}

QString SeatEditText(Seat seat, const QString& cityName) {
    const QString text = seat == Seat::Capital ? EmpireText::tr("Make %1 the capital")
                         : seat == Seat::ForbiddenPalace
                             ? EmpireText::tr("Move the Forbidden Palace to %1")
                             : EmpireText::tr("Take the seat from %1");
    return text.arg(cityName);
}

QString CityName(const EmpireEditor& editor, std::size_t nCity) {
    if (nCity >= editor.CityCount())
        return {};
    const std::string& name = editor.Notes(nCity).name;
    if (!name.empty())
        return ShownName(name);
    const EmpireCity& city = editor.GetEmpire().cities[nCity];
    return EmpireText::tr("the city at %1, %2").arg(city.nPosNwSe).arg(city.nPosNeSw);
}

QString ProblemText(const EmpireEditor& editor) {
    const std::optional<EmpireProblem> problem = FindProblem(editor.GetEmpire());
    if (!problem)
        return {};
    const auto both = [&editor, &problem](const char* text) {
        return Tr(text).arg(CityName(editor, problem->nOther), CityName(editor, problem->nCity));
    };
    switch (problem->kind) {
    case EmpireProblem::NoCapital:
        return EmpireText::tr("No capital: make one city the capital in the Seat column");
    case EmpireProblem::SecondCapital:
        return both(QT_TRANSLATE_NOOP("EmpireText", "%1 and %2 are both capitals"));
    case EmpireProblem::SecondPalace:
        return both(QT_TRANSLATE_NOOP("EmpireText", "%1 and %2 both hold a Forbidden Palace"));
    case EmpireProblem::SharedPosition:
        return both(QT_TRANSLATE_NOOP("EmpireText", "%1 and %2 stand on the same position"));
    case EmpireProblem::PositionOutOfRange:
        return EmpireText::tr("%1 stands outside the map").arg(CityName(editor, problem->nCity));
    case EmpireProblem::TooManyCities:
        return EmpireText::tr("An empire holds at most %1 cities").arg(kMaxEmpireCities);
    }
    return {};
}

QString RefusalText(const EmpireEditor& editor, const EditRefusal& refusal,
                    const EmpireCity& wanted) {
    switch (refusal.kind) {
    case EditRefusal::PositionOutOfRange:
        return EmpireText::tr("%1, %2 is outside the map")
            .arg(wanted.nPosNwSe)
            .arg(wanted.nPosNeSw);
    case EditRefusal::PositionTaken:
        return EmpireText::tr("%1 already stands at %2, %3")
            .arg(CityName(editor, refusal.nOther))
            .arg(wanted.nPosNwSe)
            .arg(wanted.nPosNeSw);
    case EditRefusal::TooManyCities:
        return EmpireText::tr("An empire holds at most %1 cities: no city was added")
            .arg(kMaxEmpireCities);
    }
    return {};
}
