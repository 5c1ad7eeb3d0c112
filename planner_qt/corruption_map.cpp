#include "planner_qt/corruption_map.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/empire_calculation.h"
#include "planner_qt/editor_signals.h"
#include "planner_qt/empire_text.h"
#include "planner_qt/shown_name.h"

namespace {

constexpr int kMaxPercent = 100;
// The merge key of a city's drag: its steps join the edit before them until the drag ends.
constexpr int kDragGesture = 1;
constexpr double kHitRadius = 9.0;
// Beyond this many cities only the seats and the selected city are named.
constexpr std::size_t kMaxNamedCities = 150;

const QColor kCapitalColour(245, 196, 0);
const QColor kPalaceColour(142, 68, 173);
const QColor kSelectedColour(30, 100, 255);

// How far a city's marker reaches from its centre: the capital's star and the palace's
// square are larger than a city's dot.
double MarkerRadius(const EmpireCity& city) {
    return city.seat == Seat::Capital ? 8 : city.seat == Seat::ForbiddenPalace ? 7 : 4;
}

// Where a city's name starts, on its baseline: right of the marker at the point, on the line
// through it.
QPointF NameOrigin(const EmpireCity& city, QPointF at, const QFontMetricsF& metrics) {
    return at + QPointF(MarkerRadius(city) + 4, metrics.ascent() / 2 - 1);
}

QPointF ToQPoint(MapPoint point) {
    return {point.x, point.y};
}

MapPoint ToMapPoint(QPointF point) {
    return {point.x(), point.y()};
}

// An ordinary city's marker, drawn once: a thousand markers are blitted rather than each
// stroked anew on every frame of a drag.
const QImage& CityMarker() {
    static const QImage marker = [] {
        constexpr int kSize = 11;
        QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 1.2));
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(kSize / 2.0, kSize / 2.0), 4, 4);
        return image;
    }();
    return marker;
}

} // namespace

CorruptionMap::CorruptionMap(EditorSignals& editor, QWidget* pParent)
    : QWidget(pParent), m_model(editor.Editor()) {
    setMouseTracking(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    setToolTip(tr("Click a city to select it, drag it to move it; Ctrl+click founds a city; "
                  "the wheel zooms, dragging the map pans."));
    m_view.SetViewSize(width(), height());
    connect(&editor, &EditorSignals::HasChanged, this, &CorruptionMap::OnEditorChanged);
    OnEmpireChanged();
}

void CorruptionMap::OnEditorChanged(const EditorChange& change) {
    if (change.kind == EditorChange::History)
        return;
    if (change.kind == EditorChange::Reset) {
        m_nSelected = kNoCity;
        m_view.FollowViewSize();
    }
    OnEmpireChanged();
}

void CorruptionMap::SetSelectedCity(std::size_t nCity) {
    if (nCity == m_nSelected)
        return;
    m_nSelected = nCity;
    update();
}

void CorruptionMap::SetDistanceOnly(bool bDistanceOnly) {
    if (bDistanceOnly == m_bDistanceOnly)
        return;
    m_bDistanceOnly = bDistanceOnly;
    m_bColoursStale = true;
    update();
}

void CorruptionMap::OnEmpireChanged() {
    if (m_nSelected != kNoCity && m_nSelected >= m_model.CityCount())
        m_nSelected = kNoCity;
    // A drag keeps the view still under the pointer, even past the map's edge.
    if (m_drag != Drag::City)
        UpdateExtent();
    m_bColoursStale = true;
    update();
}

// A new extent fits the map to the window again.
void CorruptionMap::UpdateExtent() {
    const MapPosition extent = MapExtentOf(m_model.GetEmpire());
    if (extent == m_view.Extent())
        return;
    m_view.SetExtent(extent);
    m_bColoursStale = true;
}

void CorruptionMap::FitToWindow() {
    m_view.FitToView();
    m_bColoursStale = true;
    update();
}

void CorruptionMap::ZoomBy(double dFactor, QPointF around) {
    m_view.ZoomBy(dFactor, ToMapPoint(around));
    m_bColoursStale = true;
    update();
}

QPointF CorruptionMap::PointOf(double dPosNwSe, double dPosNeSw) const {
    return ToQPoint(m_view.PointOf(dPosNwSe, dPosNeSw));
}

std::optional<std::pair<int, int>> CorruptionMap::PositionAt(QPointF point) const {
    if (const auto position = m_view.PositionAt(ToMapPoint(point)))
        return std::pair{position->nPosNwSe, position->nPosNeSw};
    return std::nullopt;
}

QRgb CorruptionMap::ColourAt(QPoint point) {
    if (m_bColoursStale)
        PaintColours();
    return m_colours.valid(point) ? m_colours.pixel(point) : kOutsideColour;
}

QImage CorruptionMap::Picture() {
    return grab().toImage();
}

void CorruptionMap::resizeEvent(QResizeEvent* pEvent) {
    QWidget::resizeEvent(pEvent);
    m_view.SetViewSize(width(), height());
    m_bColoursStale = true;
}

// The core paints into its buffer; the image only points at it, so it is dropped before the
// buffer can move and made again after.
void CorruptionMap::PaintColours() {
    m_bColoursStale = false;
    m_colours = QImage();
    PaintCorruption(m_model.Calculation(), {{}, m_bDistanceOnly}, m_view, m_pixels);
    if (m_pixels.pixels.empty())
        return;
    m_colours = QImage(reinterpret_cast<const uchar*>(m_pixels.pixels.data()), m_pixels.nWidth,
                       m_pixels.nHeight, m_pixels.nWidth * qsizetype{sizeof(std::uint32_t)},
                       QImage::Format_RGB32);
}

void CorruptionMap::paintEvent(QPaintEvent*) {
    if (m_bColoursStale || m_colours.size() != size())
        PaintColours();
    QPainter painter(this);
    painter.drawImage(0, 0, m_colours);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintAxes(painter);
    PaintMarkers(painter);
    PaintLegend(painter);
}

void CorruptionMap::PaintAxes(QPainter& painter) const {
    const QPointF north = PointOf(-0.5, -0.5);
    const MapPosition extent = m_view.Extent();
    const QPointF east = PointOf(extent.nPosNwSe + 0.5, -0.5);
    const QPointF south = PointOf(extent.nPosNwSe + 0.5, extent.nPosNeSw + 0.5);
    const QPointF west = PointOf(-0.5, extent.nPosNeSw + 0.5);
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(QPolygonF({north, east, south, west}));
    painter.setPen(QColor(60, 60, 60));
    painter.drawText(QRectF(north.x() - 40, north.y() - 20, 80, 18), Qt::AlignCenter,
                     tr("N  0, 0"));
    painter.drawText(QRectF(east.x() + 4, east.y() - 9, 140, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     tr("NW-SE %1").arg(extent.nPosNwSe));
    painter.drawText(QRectF(west.x() - 144, west.y() - 9, 140, 18),
                     Qt::AlignRight | Qt::AlignVCenter, tr("NE-SW %1").arg(extent.nPosNeSw));
}

// Where a city's name is drawn.
QRectF CorruptionMap::NameRect(std::size_t nCity, const QFontMetricsF& metrics) const {
    const EmpireCity& city = m_model.GetEmpire().cities[nCity];
    const QPointF origin = NameOrigin(city, PointOf(city.nPosNwSe, city.nPosNeSw), metrics);
    return NameLabelOf(CityName(m_model, nCity), city.seat != Seat::None).bounds.translated(origin);
}

// Cities crowd around their seats, so the seats and the selected city are painted last,
// their markers over their neighbours', and a neighbour's name that would run into theirs
// is left out.
void CorruptionMap::PaintMarkers(QPainter& painter) const {
    const std::vector<EmpireCity>& cities = m_model.GetEmpire().cities;
    const bool bNameAll = cities.size() <= kMaxNamedCities;
    const QFontMetricsF metrics(font());
    const auto layer = [&](std::size_t i) {
        return i == m_nSelected                          ? 3
               : cities[i].seat == Seat::Capital         ? 2
               : cities[i].seat == Seat::ForbiddenPalace ? 1
                                                         : 0;
    };
    std::vector<QRectF> keptClear;
    for (std::size_t i = 0; i < cities.size(); ++i) {
        if (layer(i) > 0)
            keptClear.push_back(NameRect(i, metrics).adjusted(-3, -1, 3, 1));
    }
    for (int nLayer = 0; nLayer <= 3; ++nLayer) {
        for (std::size_t i = 0; i < cities.size(); ++i) {
            if (layer(i) != nLayer)
                continue;
            bool bNamed = nLayer > 0 || bNameAll;
            if (bNamed && nLayer == 0) {
                const QRectF name = NameRect(i, metrics);
                for (const QRectF& clear : keptClear)
                    bNamed = bNamed && !clear.intersects(name);
            }
            PaintMarker(painter, i, bNamed, metrics);
        }
    }
}

void CorruptionMap::PaintMarker(QPainter& painter, std::size_t nCity, bool bNamed,
                                const QFontMetricsF& metrics) const {
    const EmpireCity& city = m_model.GetEmpire().cities[nCity];
    const QPointF at = PointOf(city.nPosNwSe, city.nPosNeSw);
    if (!rect().adjusted(-40, -40, 40, 40).contains(at.toPoint()))
        return;
    const double dRadius = MarkerRadius(city);
    painter.setPen(QPen(Qt::black, 1.2));
    if (city.seat == Seat::Capital) {
        QPainterPath star;
        for (int k = 0; k < 10; ++k) {
            const double dAngle = M_PI / 2 + k * M_PI / 5;
            const double dReach = k % 2 == 0 ? 9.0 : 4.0;
            const QPointF tip = at - QPointF(std::cos(dAngle), std::sin(dAngle)) * dReach;
            k == 0 ? star.moveTo(tip) : star.lineTo(tip);
        }
        star.closeSubpath();
        painter.setBrush(kCapitalColour);
        painter.drawPath(star);
    } else if (city.seat == Seat::ForbiddenPalace) {
        painter.setBrush(kPalaceColour);
        painter.drawRect(QRectF(at.x() - 6, at.y() - 6, 12, 12));
    } else {
        const QImage& marker = CityMarker();
        painter.drawImage(at - QPointF(marker.width(), marker.height()) / 2, marker);
    }
    if (nCity == m_nSelected) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(kSelectedColour, 2.5));
        painter.drawEllipse(at, dRadius + 5, dRadius + 5);
    }
    if (bNamed) {
        const NameLabel& label = NameLabelOf(CityName(m_model, nCity), city.seat != Seat::None);
        painter.drawImage(NameOrigin(city, at, metrics) + label.offset, label.picture);
    }
}

const CorruptionMap::NameLabel& CorruptionMap::NameLabelOf(const QString& name, bool bSeat) const {
    // Enough for the names of any empire a player names on the map; past it the pictures
    // are drawn again as they are needed.
    constexpr qsizetype kMaxLabels = 4096;
    const double dRatio = devicePixelRatioF();
    if (dRatio != m_dLabelRatio || m_nameLabels.size() >= kMaxLabels) {
        m_nameLabels.clear();
        m_dLabelRatio = dRatio;
    }
    const QString key = (bSeat ? QLatin1Char('*') : QLatin1Char(' ')) + name;
    if (const auto found = m_nameLabels.constFind(key); found != m_nameLabels.constEnd())
        return *found;

    constexpr double kHalo = 2; // the halo's pen is 3 wide, half of it outside the glyphs
    const QFontMetricsF metrics(font());
    const QString text = ElidedName(name, metrics);
    const QRectF textBounds = metrics.boundingRect(text);
    const QRectF bounds = textBounds.adjusted(-kHalo, -kHalo, kHalo, kHalo);
    NameLabel label{QImage((bounds.size() * dRatio).toSize() + QSize(1, 1),
                           QImage::Format_ARGB32_Premultiplied),
                    bounds.topLeft(), textBounds};
    label.picture.setDevicePixelRatio(dRatio);
    label.picture.fill(Qt::transparent);
    QPainter painter(&label.picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF baseline = -bounds.topLeft();
    QPainterPath outline;
    outline.addText(baseline, font(), text);
    painter.setPen(QPen(QColor(255, 255, 255, 210), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
    painter.setPen(bSeat ? Qt::black : QColor(30, 30, 30));
    painter.setFont(font());
    painter.drawText(baseline, text);
    painter.end();
    return *m_nameLabels.insert(key, std::move(label));
}

void CorruptionMap::changeEvent(QEvent* pEvent) {
    if (pEvent->type() == QEvent::FontChange)
        m_nameLabels.clear();
    QWidget::changeEvent(pEvent);
}

void CorruptionMap::PaintLegend(QPainter& painter) const {
    const QFontMetrics metrics(font());
    const int nBarWidth = 200, nBarHeight = 12;
    const QString title = m_bDistanceOnly ? tr("Distance part for a new city (%)")
                                          : tr("Corruption of a new city (%)");
    const QRect box(8, 8, std::max(nBarWidth, metrics.horizontalAdvance(title)) + 16,
                    metrics.height() * 2 + nBarHeight + 16);
    painter.setPen(QColor(120, 120, 120));
    painter.setBrush(QColor(255, 255, 255, 225));
    painter.drawRoundedRect(box, 4, 4);
    painter.setPen(Qt::black);
    painter.drawText(box.left() + 8, box.top() + 4 + metrics.ascent(), title);
    const int nBarTop = box.top() + 8 + metrics.height();
    for (int x = 0; x < nBarWidth; ++x) {
        painter.setPen(QColor(PercentColour(x * kMaxPercent / (nBarWidth - 1))));
        painter.drawLine(box.left() + 8 + x, nBarTop, box.left() + 8 + x, nBarTop + nBarHeight);
    }
    painter.setPen(QColor(kContourColour));
    for (int nStep : QList<int>{0, 25, 50, 75, 95}) {
        const int x = box.left() + 8 + nStep * (nBarWidth - 1) / kMaxPercent;
        painter.drawLine(x, nBarTop, x, nBarTop + nBarHeight + 3);
        const QString label = QString::number(nStep);
        painter.drawText(x - metrics.horizontalAdvance(label) / 2,
                         nBarTop + nBarHeight + 3 + metrics.ascent(), label);
    }
    if (!m_model.Calculation().IsWorkedOut()) {
        painter.setPen(Qt::darkRed);
        painter.drawText(box.left(), box.bottom() + 4 + metrics.ascent(),
                         tr("No corruption shown: %1").arg(ProblemText(m_model)));
    }
}

std::size_t CorruptionMap::CityNear(QPointF point) const {
    const std::vector<EmpireCity>& cities = m_model.GetEmpire().cities;
    std::size_t nNearest = kNoCity;
    double dBest = kHitRadius * kHitRadius;
    for (std::size_t i = 0; i < cities.size(); ++i) {
        const QPointF d = PointOf(cities[i].nPosNwSe, cities[i].nPosNeSw) - point;
        const double dSquare = QPointF::dotProduct(d, d);
        // A seat wins a tie with a city drawn under it.
        if (dSquare < dBest || (dSquare == dBest && cities[i].seat != Seat::None)) {
            dBest = dSquare;
            nNearest = i;
        }
    }
    return nNearest;
}

void CorruptionMap::mousePressEvent(QMouseEvent* pEvent) {
    if (pEvent->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(pEvent);
        return;
    }
    m_lastPoint = pEvent->position();
    const std::size_t nCity = CityNear(pEvent->position());
    if (nCity != kNoCity) {
        SetSelectedCity(nCity);
        emit CitySelected(nCity);
        m_drag = Drag::City;
        m_nDragCity = nCity;
        return;
    }
    if (pEvent->modifiers() & Qt::ControlModifier) {
        if (const auto position = PositionAt(pEvent->position()))
            emit FoundCityAt(position->first, position->second);
        return;
    }
    m_drag = Drag::Pan;
    setCursor(Qt::ClosedHandCursor);
}

void CorruptionMap::mouseMoveEvent(QMouseEvent* pEvent) {
    const QPointF point = pEvent->position();
    if (m_drag == Drag::Pan) {
        m_view.PanBy(point.x() - m_lastPoint.x(), point.y() - m_lastPoint.y());
        m_lastPoint = point;
        m_bColoursStale = true;
        update();
        return;
    }
    if (m_drag != Drag::City || m_nDragCity >= m_model.CityCount())
        return;
    // The position under the pointer, held to the map's range; an occupied one is skipped.
    const auto [nPosNwSe, nPosNeSw] = m_view.NearestPosition(ToMapPoint(point));
    const EmpireCity& city = m_model.GetEmpire().cities[m_nDragCity];
    if ((city.nPosNwSe == nPosNwSe && city.nPosNeSw == nPosNeSw) ||
        m_model.CityAt(nPosNwSe, nPosNeSw) != kNoCity)
        return;
    // The drag's steps are one edit: one Undo takes the city back where the drag began.
    m_model.MoveCity(tr("Move %1").arg(CityName(m_model, m_nDragCity)).toStdString(), m_nDragCity,
                     nPosNwSe, nPosNeSw, kDragGesture);
}

void CorruptionMap::mouseReleaseEvent(QMouseEvent* pEvent) {
    if (pEvent->button() != Qt::LeftButton)
        return;
    const Drag drag = std::exchange(m_drag, Drag::None);
    unsetCursor();
    if (drag == Drag::City) {
        m_model.History().EndMerge();
        UpdateExtent();
        update();
    }
}

void CorruptionMap::wheelEvent(QWheelEvent* pEvent) {
    const double dSteps = pEvent->angleDelta().y() / 120.0;
    if (dSteps != 0)
        ZoomBy(std::pow(1.25, dSteps), pEvent->position());
    pEvent->accept();
}
