#include "planner_qt/corruption_map.h"

#include "planner/map_labels.h"
#include "planner/map_style.h"
#include "planner/map_text.h"
#include "planner/number_text.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointingDevice>
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <vector>

#include "model/empire_calculation.h"
#include "planner_qt/editor_signals.h"
#include "planner_qt/empire_text.h"
#include "planner_qt/shown_name.h"
#include "qt/qt_text.h"

namespace {

constexpr int kMaxPercent = 100;
// A press of the arrow key steps the selected city that way, in the order of the core's steps.
constexpr Qt::Key kArrowKeys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Right, Qt::Key_Left};
static_assert(std::size(kArrowKeys) == kArrowSteps.size());

QPointF ToQPoint(MapPoint point) {
    return {point.x, point.y};
}

MapPoint ToMapPoint(QPointF point) {
    return {point.x(), point.y()};
}

QColor ToQColor(std::uint32_t argb) {
    return QColor::fromRgba(argb);
}

QPen OutlinePen() {
    return QPen(ToQColor(kMapStyle.outline), kMapStyle.dOutlineWidth);
}

// A marker's shape as the style draws it, at a point.
void DrawShape(QPainter& painter, Seat seat, QPointF at) {
    const MarkerStyle& style = MarkerStyleOf(seat);
    painter.setPen(OutlinePen());
    painter.setBrush(ToQColor(style.fill));
    if (style.shape == MarkerShape::Dot) {
        painter.drawEllipse(at, style.dSize, style.dSize);
        return;
    }
    QPolygonF corners;
    for (const MapPoint& corner : MarkerCorners(seat))
        corners << at + QPointF(corner.x, corner.y);
    painter.drawPolygon(corners);
}

// An ordinary city's marker, drawn once: a thousand markers are blitted rather than each
// stroked anew on every frame of a drag. It is an odd number of pixels wide, so that its
// middle falls on a pixel's middle.
const QImage& CityMarker() {
    static const QImage marker = [] {
        const int nSize = 2 * static_cast<int>(std::ceil(MarkerStyleOf(Seat::None).dReach)) + 1;
        QImage image(nSize, nSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        DrawShape(painter, Seat::None, QPointF(nSize / 2.0, nSize / 2.0));
        return image;
    }();
    return marker;
}

// A marker at its point: the capital's star, the palace's square or a city's dot.
void PaintShape(QPainter& painter, Seat seat, QPointF at) {
    if (seat != Seat::None) {
        DrawShape(painter, seat, at);
        return;
    }
    const QImage& marker = CityMarker();
    painter.drawImage(at - QPointF(marker.width(), marker.height()) / 2, marker);
}

void PaintRing(QPainter& painter, Seat seat, QPointF at) {
    const SelectionRingStyle& ring = kMapStyle.ring;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ToQColor(ring.colour), ring.dWidth));
    const double dRadius = SelectionRingRadius(seat);
    painter.drawEllipse(at, dRadius, dRadius);
}

// The font of the names and the corner labels: the widget's, at the style's size.
QFont LabelFont(QFont font) {
    font.setPixelSize(kMapStyle.label.nFontPixels);
    return font;
}

} // namespace

CorruptionMap::CorruptionMap(EditorSignals& editor, QWidget* pParent)
    : QWidget(pParent), m_model(editor.Editor()), m_map(editor.Editor()) {
    // The readout follows the pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // In the Tab order after the table, for the arrows that move the selected city.
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(ToQString(MapHint()));
    m_map.SetViewSize(width(), height());
    connect(&editor, &EditorSignals::HasChanged, this, &CorruptionMap::OnEditorChanged);
    OnEmpireChanged();
}

void CorruptionMap::OnEditorChanged(const EditorChange& change) {
    if (change.kind != EditorChange::History)
        OnEmpireChanged();
}

void CorruptionMap::SetSelectedCity(std::size_t nCity) {
    if (nCity == m_map.Selected())
        return;
    m_map.SetSelected(nCity);
    update();
}

void CorruptionMap::SetDistanceOnly(bool bDistanceOnly) {
    if (bDistanceOnly == m_outlook.bDistanceOnly)
        return;
    m_outlook.bDistanceOnly = bDistanceOnly;
    m_bColoursStale = true;
    update();
}

// The core's map interaction follows the empire itself (its extent, a new empire's fit).
void CorruptionMap::OnEmpireChanged() {
    UpdateBeyondNote();
    m_bColoursStale = true;
    // The city under the pointer may have moved, or its numbers changed.
    SetPointer(m_pointer);
    update();
}

// What the core says of an act on the map, passed on to the window and drawn.
void CorruptionMap::Follow(const MapReply& reply) {
    if (reply.select) {
        update();
        emit CitySelected(*reply.select);
        if (reply.bFounded)
            emit CityFounded(*reply.select);
    }
    if (reply.status)
        emit StatusSaid(ToQString(*reply.status), reply.bRefused);
    if (reply.bRedraw) {
        m_bColoursStale = true;
        update();
    }
}

void CorruptionMap::ZoomIn() {
    Follow(m_map.ZoomIn());
}

void CorruptionMap::ZoomOut() {
    Follow(m_map.ZoomOut());
}

void CorruptionMap::FitEmpire() {
    Follow(m_map.FitEmpire());
}

void CorruptionMap::FitWholeMap() {
    Follow(m_map.FitWholeMap());
}

QPointF CorruptionMap::PointOf(double dPosNwSe, double dPosNeSw) const {
    return ToQPoint(View().PointOf(dPosNwSe, dPosNeSw));
}

std::optional<std::pair<int, int>> CorruptionMap::PositionAt(QPointF point) const {
    if (const auto position = m_map.PositionAt(ToMapPoint(point)))
        return std::pair{position->nPosNwSe, position->nPosNeSw};
    return std::nullopt;
}

// The colours are at the screen's pixels: the one under the middle of the widget's pixel.
QRgb CorruptionMap::ColourAt(QPoint point) {
    if (m_bColoursStale)
        PaintColours();
    const double dRatio = m_colours.devicePixelRatio();
    const QPoint pixel(static_cast<int>((point.x() + 0.5) * dRatio),
                       static_cast<int>((point.y() + 0.5) * dRatio));
    return m_colours.valid(pixel) ? m_colours.pixel(pixel) : kOutsideColour;
}

QImage CorruptionMap::Picture() {
    return grab().toImage();
}

void CorruptionMap::resizeEvent(QResizeEvent* pEvent) {
    QWidget::resizeEvent(pEvent);
    m_map.SetViewSize(width(), height());
    m_bColoursStale = true;
}

// The core paints into its buffer; the image only points at it, so it is dropped before the
// buffer can move and made again after. The colours are worked out for each of the screen's
// pixels, not spread over several (at twice the scale the contours would step in blocks).
void CorruptionMap::PaintColours() {
    m_bColoursStale = false;
    m_colours = QImage();
    const double dRatio = devicePixelRatioF();
    PaintCorruption(m_model.Calculation(), m_outlook, View().AtPixelRatio(dRatio), m_pixels);
    if (m_pixels.pixels.empty())
        return;
    m_colours = QImage(reinterpret_cast<const uchar*>(m_pixels.pixels.data()), m_pixels.nWidth,
                       m_pixels.nHeight, m_pixels.nWidth * qsizetype{sizeof(std::uint32_t)},
                       QImage::Format_RGB32);
    m_colours.setDevicePixelRatio(dRatio);
}

void CorruptionMap::paintEvent(QPaintEvent*) {
    const double dRatio = devicePixelRatioF();
    const MapView onScreen = View().AtPixelRatio(dRatio);
    if (m_bColoursStale || m_colours.devicePixelRatio() != dRatio ||
        m_colours.width() != onScreen.Width() || m_colours.height() != onScreen.Height())
        PaintColours();
    QPainter painter(this);
    painter.drawImage(0, 0, m_colours);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintAxes(painter);
    // The overlays go where the core finds them room off the cities, and the names where
    // they are clear of the overlays and the corner labels.
    const std::vector<std::size_t> shown = CitiesInView();
    const std::vector<OverlayPlace> overlays = PlaceOverlays(shown);
    const std::vector<QString> notes = Notes(), folded = FoldedNotes();
    std::vector<MapRect> kept;
    for (const auto& corner : CornerLabels()) {
        const QRectF& r = corner.second;
        kept.push_back({r.left(), r.top(), r.width(), r.height()});
    }
    m_drawnOverlays.clear();
    m_readoutRect = QRect();
    for (std::size_t k = 0; k < overlays.size(); ++k) {
        if (!overlays[k].bShown)
            continue;
        const MapRect& r = overlays[k].rect;
        kept.push_back(r);
        const QRect box(qRound(r.dLeft), qRound(r.dTop), qRound(r.dWidth), qRound(r.dHeight));
        const bool bFolded = overlays[k].bFolded;
        QString what;
        if (k == ColourLegend) {
            what = QStringLiteral("legend");
            PaintLegend(painter, box, bFolded);
        } else if (k == MarkerLegend) {
            what = QStringLiteral("markers");
            PaintMarkerLegend(painter, box, bFolded);
        } else if (k == ReadoutBox) {
            what = QStringLiteral("readout");
            m_readoutRect = box;
            PaintReadout(painter, box);
        } else {
            what = bFolded ? folded[k - FirstNote] : notes[k - FirstNote];
            PaintNote(painter, box, what);
        }
        m_drawnOverlays.push_back({what, QRectF(r.dLeft, r.dTop, r.dWidth, r.dHeight), bFolded});
    }
    PaintNames(painter, shown, kept);
    PaintMarkers(painter, shown);
    // The keys go to the map: a frame says so.
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void CorruptionMap::focusInEvent(QFocusEvent* pEvent) {
    QWidget::focusInEvent(pEvent);
    update();
}

void CorruptionMap::focusOutEvent(QFocusEvent* pEvent) {
    QWidget::focusOutEvent(pEvent);
    update();
}

void CorruptionMap::PaintAxes(QPainter& painter) const {
    const QPointF north = PointOf(-0.5, -0.5);
    const MapPosition extent = View().Extent();
    const QPointF east = PointOf(extent.nPosNwSe + 0.5, -0.5);
    const QPointF south = PointOf(extent.nPosNwSe + 0.5, extent.nPosNeSw + 0.5);
    const QPointF west = PointOf(-0.5, extent.nPosNeSw + 0.5);
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(QPolygonF({north, east, south, west}));
    painter.setPen(QColor(60, 60, 60));
    painter.setFont(LabelFont(font()));
    for (const auto& [text, rect] : CornerLabels())
        painter.drawText(rect, Qt::AlignCenter, text);
}

// The corner labels where the core sets them, each as wide as its text.
std::vector<std::pair<QString, QRectF>> CorruptionMap::CornerLabels() const {
    const QFontMetricsF metrics(LabelFont(font()));
    std::vector<std::pair<QString, QRectF>> labels;
    for (const MapCornerLabel& label : MapCornerLabels(View())) {
        const QString text = ToQString(label.text);
        const MapRect rect =
            CornerLabelRect(label, metrics.horizontalAdvance(text) + 2, metrics.height());
        labels.emplace_back(text, QRectF(rect.dLeft, rect.dTop, rect.dWidth, rect.dHeight));
    }
    return labels;
}

// The cities near enough the view to show a part of their marker or name.
std::vector<std::size_t> CorruptionMap::CitiesInView() const {
    return View().CitiesInView(m_model.GetEmpire().cities);
}

// The markers are drawn over every name, and no name covers a marker: a name that finds no
// free place beside its marker is left out, the selected city's and the seats' placed first.
// The seats are drawn after the cities round them, so that a neighbour never hides a star or
// a square.
void CorruptionMap::PaintMarkers(QPainter& painter, const std::vector<std::size_t>& shown) const {
    const std::vector<EmpireCity>& cities = m_model.GetEmpire().cities;
    // The selection's ring goes under the markers: a neighbour inside it stays in sight.
    if (const std::size_t nSelected = m_map.Selected(); nSelected < cities.size()) {
        const EmpireCity& city = cities[nSelected];
        PaintRing(painter, city.seat, PointOf(city.nPosNwSe, city.nPosNeSw));
    }
    int nTop = 0;
    for (const MarkerStyle& style : kMapStyle.markers)
        nTop = std::max(nTop, style.nLayer);
    for (int nLayer = 0; nLayer <= nTop; ++nLayer) {
        for (std::size_t i : shown) {
            if (MarkerStyleOf(cities[i].seat).nLayer == nLayer)
                PaintMarker(painter, i);
        }
    }
}

// Every city in view asks for its name, which the core places where room allows: touching
// its marker, or for a seat and the selection further out with a line leading to it.
void CorruptionMap::PaintNames(QPainter& painter, const std::vector<std::size_t>& shown,
                               const std::vector<MapRect>& kept) const {
    const std::vector<EmpireCity>& cities = m_model.GetEmpire().cities;
    std::vector<LabelRequest> requests;
    requests.reserve(shown.size());
    for (std::size_t i : shown) {
        const EmpireCity& city = cities[i];
        const QRectF bounds = NameLabelOf(CityName(m_model, i), city.seat != Seat::None).bounds;
        requests.push_back(CityLabelRequest(ToMapPoint(PointOf(city.nPosNwSe, city.nPosNeSw)),
                                            city.seat, i == m_map.Selected(), bounds.width(),
                                            bounds.height()));
    }
    const std::vector<std::optional<PlacedLabel>> placed = PlaceLabels(
        requests, kept, {0, 0, static_cast<double>(width()), static_cast<double>(height())});
    m_drawnNames.clear();
    const LabelStyle& style = kMapStyle.label;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        if (!placed[k])
            continue;
        const PlacedLabel& place = *placed[k];
        const EmpireCity& city = cities[shown[k]];
        const NameLabel& label = NameLabelOf(CityName(m_model, shown[k]), city.seat != Seat::None);
        const QLineF leader(ToQPoint(place.from), ToQPoint(place.to));
        if (place.bLeader) {
            // The line in the name's halo, so that it reads over any colour of the map.
            painter.setPen(
                QPen(ToQColor(style.halo), style.dHaloWidth, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(leader);
            painter.setPen(QPen(ToQColor(style.seatInk), 1));
            painter.drawLine(leader);
        }
        const QPointF baseline =
            QPointF(place.rect.dLeft, place.rect.dTop) - label.bounds.topLeft();
        painter.drawImage(baseline + label.offset, PictureOf(label));
        m_drawnNames.push_back(
            {shown[k],
             QRectF(place.rect.dLeft, place.rect.dTop, place.rect.dWidth, place.rect.dHeight),
             place.bLeader, leader});
    }
}

void CorruptionMap::PaintMarker(QPainter& painter, std::size_t nCity) const {
    const EmpireCity& city = m_model.GetEmpire().cities[nCity];
    PaintShape(painter, city.seat, PointOf(city.nPosNwSe, city.nPosNeSw));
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

    // Half the halo's pen lies outside the glyphs, and a pixel more for its antialiasing.
    const double dHalo = std::ceil(kMapStyle.label.dHaloWidth / 2);
    const QFontMetricsF metrics(LabelFont(font()));
    const QString text = ElidedName(name, metrics);
    const QRectF textBounds = metrics.boundingRect(text);
    return *m_nameLabels.insert(
        key, NameLabel{text, bSeat, textBounds.adjusted(-dHalo, -dHalo, dHalo, dHalo).topLeft(),
                       textBounds, QImage()});
}

const QImage& CorruptionMap::PictureOf(const NameLabel& label) const {
    if (!label.picture.isNull())
        return label.picture;
    const LabelStyle& style = kMapStyle.label;
    const double dHalo = std::ceil(style.dHaloWidth / 2);
    const double dRatio = devicePixelRatioF();
    const QRectF bounds = label.bounds.adjusted(-dHalo, -dHalo, dHalo, dHalo);
    const QFont labelFont = LabelFont(font());
    label.picture = QImage((bounds.size() * dRatio).toSize() + QSize(1, 1),
                           QImage::Format_ARGB32_Premultiplied);
    label.picture.setDevicePixelRatio(dRatio);
    label.picture.fill(Qt::transparent);
    QPainter painter(&label.picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF baseline = -bounds.topLeft();
    QPainterPath outline;
    outline.addText(baseline, labelFont, label.text);
    painter.setPen(QPen(ToQColor(style.halo), style.dHaloWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
    painter.setPen(ToQColor(label.bSeat ? style.seatInk : style.ink));
    painter.setFont(labelFont);
    painter.drawText(baseline, label.text);
    painter.end();
    return label.picture;
}

void CorruptionMap::changeEvent(QEvent* pEvent) {
    if (pEvent->type() == QEvent::FontChange)
        m_nameLabels.clear();
    QWidget::changeEvent(pEvent);
}

// A legend's box: light, with a grey edge.
static void PaintBox(QPainter& painter, const QRect& box) {
    painter.setPen(QColor(120, 120, 120));
    painter.setBrush(QColor(255, 255, 255, 225));
    painter.drawRoundedRect(box, 4, 4);
}

// What keeps the map from being read as it stands, a note each: nothing worked out, cities
// beyond the map size; and the same notes folded.
std::vector<QString> CorruptionMap::Notes() const {
    std::vector<QString> notes;
    if (!m_model.Calculation().IsWorkedOut())
        notes.push_back(ToQString(
            MapNoCorruptionNote(m_model.Calculation(), ProblemText(m_model).toStdString())));
    if (!m_beyondNote.isEmpty())
        notes.push_back(m_beyondNote);
    return notes;
}

std::vector<QString> CorruptionMap::FoldedNotes() const {
    std::vector<QString> notes;
    if (!m_model.Calculation().IsWorkedOut())
        notes.push_back(ToQString(MapNoCorruptionNoteFolded()));
    if (!m_beyondNote.isEmpty())
        notes.push_back(ToQString(MapBeyondSizeNoteFolded(m_model.GetEmpire())));
    return notes;
}

namespace {

// A legend's inner room, and the extra line a note's box has round its text.
constexpr int kPad = 8;
constexpr int kNotePad = 6;

int ColourLegendTextWidth(const QFontMetrics& metrics, const QString& title, const QString& built,
                          const QString& flags) {
    return std::max({metrics.horizontalAdvance(title), metrics.horizontalAdvance(built),
                     metrics.horizontalAdvance(flags)});
}

int MarkerLegendTextWidth(const QFontMetrics& metrics) {
    int nTextWidth = 0;
    for (const MapMarkerRow& row : MapMarkerLegend())
        nTextWidth = std::max(nTextWidth, metrics.horizontalAdvance(ToQString(row.text)));
    return nTextWidth;
}

} // namespace

// Each overlay's size in full and folded, laid out by the core off the cities shown: the
// colours' legend folds to its bar, the markers' legend to its swatches, a note to its first
// words; the readout keeps its room whether the pointer is on the map or not.
std::vector<OverlayPlace>
CorruptionMap::PlaceOverlays(const std::vector<std::size_t>& shown) const {
    const QFontMetrics metrics(font());
    const LegendStyle& legend = kMapStyle.legend;
    const std::array<std::string, 2> assumed = MapLegendAssumed(m_outlook.city);
    const int nTextWidth =
        ColourLegendTextWidth(metrics, ToQString(MapLegendTitle(m_outlook.bDistanceOnly)),
                              ToQString(assumed[0]), ToQString(assumed[1]));
    const int nBarBox = legend.nBarWidth + 2 * kPad;
    const int nSteps = legend.nBarHeight + legend.nTick + metrics.height();
    const int nSwatch = legend.nSwatch;
    const int nRow = std::max(metrics.height(), nSwatch);
    std::vector<OverlayRequest> requests = {
        {static_cast<double>(std::max(legend.nBarWidth, nTextWidth) + 2 * kPad),
         static_cast<double>(metrics.height() * 4 + legend.nBarHeight + 18),
         static_cast<double>(nBarBox), static_cast<double>(nSteps + 2 * kPad), kColourLegendCorner},
        {static_cast<double>(MarkerLegendTextWidth(metrics) + nSwatch + 16),
         static_cast<double>(4 * nRow + 8), static_cast<double>(4 * nSwatch + 8),
         static_cast<double>(nSwatch + 8), kMarkerLegendCorner},
        {static_cast<double>(ReadoutSize().width()), static_cast<double>(ReadoutSize().height()), 0,
         0, kReadoutCorner},
    };
    const std::vector<QString> notes = Notes(), folded = FoldedNotes();
    for (std::size_t k = 0; k < notes.size(); ++k)
        requests.push_back(
            {static_cast<double>(metrics.horizontalAdvance(notes[k]) + 2 * kNotePad),
             static_cast<double>(metrics.height() + kNotePad),
             static_cast<double>(metrics.horizontalAdvance(folded[k]) + 2 * kNotePad),
             static_cast<double>(metrics.height() + kNotePad), kNoteCorner});
    const std::vector<EmpireCity>& cities = m_model.GetEmpire().cities;
    std::vector<MapRect> markers;
    markers.reserve(shown.size());
    for (std::size_t i : shown) {
        const EmpireCity& city = cities[i];
        markers.push_back(
            MarkerRect(CityLabelRequest(ToMapPoint(PointOf(city.nPosNwSe, city.nPosNeSw)),
                                        city.seat, i == m_map.Selected(), 0, 0)));
    }
    std::vector<MapRect> corners;
    for (const auto& corner : CornerLabels()) {
        const QRectF& r = corner.second;
        corners.push_back({r.left(), r.top(), r.width(), r.height()});
    }
    return ::LayOutOverlays(View(), markers, requests, corners);
}

// The colours' legend, with the new city they are worked out for; folded, its bar alone.
void CorruptionMap::PaintLegend(QPainter& painter, const QRect& box, bool bFolded) const {
    const QFontMetrics metrics(font());
    const LegendStyle& legend = kMapStyle.legend;
    const int nBarWidth = legend.nBarWidth, nBarHeight = legend.nBarHeight;
    PaintBox(painter, box);
    int nBarTop = box.top() + kPad;
    if (!bFolded) {
        painter.setPen(Qt::black);
        painter.drawText(box.left() + kPad, box.top() + 4 + metrics.ascent(),
                         ToQString(MapLegendTitle(m_outlook.bDistanceOnly)));
        nBarTop = box.top() + 8 + metrics.height();
    }
    for (int x = 0; x < nBarWidth; ++x) {
        painter.setPen(QColor(PercentColour(x * kMaxPercent / (nBarWidth - 1))));
        painter.drawLine(box.left() + kPad + x, nBarTop, box.left() + kPad + x,
                         nBarTop + nBarHeight);
    }
    painter.setPen(QColor(kContourColour));
    for (int nStep : MapLegendSteps()) {
        const int x = box.left() + kPad + nStep * (nBarWidth - 1) / kMaxPercent;
        painter.drawLine(x, nBarTop, x, nBarTop + nBarHeight + legend.nTick);
        const QString label = ToQString(planner::NumberText(nStep));
        painter.drawText(x - metrics.horizontalAdvance(label) / 2,
                         nBarTop + nBarHeight + legend.nTick + metrics.ascent(), label);
    }
    if (bFolded)
        return;
    // What the colours assume of the new city, on two lines to keep the box narrow.
    const std::array<std::string, 2> assumed = MapLegendAssumed(m_outlook.city);
    painter.setPen(QColor(60, 60, 60));
    const int nAssumedTop = nBarTop + nBarHeight + 5 + metrics.height();
    painter.drawText(box.left() + kPad, nAssumedTop + metrics.ascent(), ToQString(assumed[0]));
    painter.drawText(box.left() + kPad, nAssumedTop + metrics.height() + metrics.ascent(),
                     ToQString(assumed[1]));
}

// What each marker means; folded, the markers alone in a row.
void CorruptionMap::PaintMarkerLegend(QPainter& painter, const QRect& box, bool bFolded) const {
    const QFontMetrics metrics(font());
    const std::array<MapMarkerRow, 4> rows = MapMarkerLegend();
    const int nTextWidth = MarkerLegendTextWidth(metrics);
    const int nSwatch = kMapStyle.legend.nSwatch;
    const int nRow = std::max(metrics.height(), nSwatch);
    PaintBox(painter, box);
    for (int n = 0; n < 4; ++n) {
        const MapMarkerRow& row = rows[static_cast<std::size_t>(n)];
        const QPointF at = bFolded ? QPointF(box.left() + 4 + n * nSwatch + nSwatch / 2.0,
                                             box.top() + 4 + nSwatch / 2.0)
                                   : QPointF(box.left() + 4 + nSwatch / 2.0,
                                             box.top() + 4 + n * nRow + nRow / 2.0);
        // As on the map, the ring goes under the marker.
        if (row.bSelected)
            PaintRing(painter, row.seat, at);
        PaintShape(painter, row.seat, at);
        if (bFolded)
            continue;
        painter.setPen(Qt::black);
        painter.drawText(
            QRectF(box.left() + 6 + nSwatch, at.y() - nRow / 2.0, nTextWidth + 4, nRow),
            Qt::AlignLeft | Qt::AlignVCenter, ToQString(row.text));
    }
}

// A note on what keeps the map from being read, in dark red.
void CorruptionMap::PaintNote(QPainter& painter, const QRect& box, const QString& text) const {
    PaintBox(painter, box);
    painter.setPen(Qt::darkRed);
    painter.drawText(box, Qt::AlignCenter, text);
}

QString CorruptionMap::Readout() const {
    return m_readout;
}

// The readout's box, as wide as its longest line can be.
QSize CorruptionMap::ReadoutSize() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(ToQString(MapReadoutWidest())) + 16,
            metrics.height() * 3 + 10};
}

// A line longer than the box (a long name) is cut short.
void CorruptionMap::PaintReadout(QPainter& painter, const QRect& box) const {
    if (m_readout.isEmpty())
        return;
    PaintBox(painter, box);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font());
    const QRect inner = box.adjusted(8, 5, -8, -5);
    int y = inner.top() + metrics.ascent();
    for (const QString& line : m_readout.split(QLatin1Char('\n'))) {
        painter.drawText(inner.left(), y, metrics.elidedText(line, Qt::ElideRight, inner.width()));
        y += metrics.height();
    }
}

void CorruptionMap::SetPointer(std::optional<QPointF> point) {
    m_pointer = point;
    QString readout;
    if (point) {
        QStringList lines;
        for (const std::string& line :
             MapReadoutAt(m_model, m_outlook, View(), ToMapPoint(*point))) {
            if (!line.empty())
                lines << ToQString(line);
        }
        readout = lines.join(QLatin1Char('\n'));
    }
    if (readout == m_readout)
        return;
    m_readout = readout;
    update(m_readoutRect.adjusted(-2, -2, 2, 2));
}

void CorruptionMap::leaveEvent(QEvent* pEvent) {
    SetPointer(std::nullopt);
    QWidget::leaveEvent(pEvent);
}

void CorruptionMap::UpdateBeyondNote() {
    const QString note = ToQString(MapBeyondSizeNote(m_model.GetEmpire()));
    if (note == m_beyondNote)
        return;
    m_beyondNote = note;
    emit BeyondMapSizeNoteChanged(note);
}

void CorruptionMap::mousePressEvent(QMouseEvent* pEvent) {
    if (pEvent->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(pEvent);
        return;
    }
    const MapPointer pointer =
        pEvent->pointingDevice() != nullptr &&
                pEvent->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen
            ? MapPointer::Touch
            : MapPointer::Mouse;
    Follow(m_map.Press(ToMapPoint(pEvent->position()),
                       pEvent->modifiers().testFlag(Qt::ControlModifier), pointer));
    // Off a city, and not founding one, the press pans.
    if (!m_map.IsDragging() && !pEvent->modifiers().testFlag(Qt::ControlModifier))
        setCursor(Qt::ClosedHandCursor);
}

void CorruptionMap::mouseMoveEvent(QMouseEvent* pEvent) {
    const QPointF point = pEvent->position();
    SetPointer(point);
    if (pEvent->buttons() & Qt::LeftButton)
        Follow(m_map.MoveTo(ToMapPoint(point)));
}

void CorruptionMap::mouseReleaseEvent(QMouseEvent* pEvent) {
    if (pEvent->button() != Qt::LeftButton)
        return;
    unsetCursor();
    Follow(m_map.Release());
}

void CorruptionMap::wheelEvent(QWheelEvent* pEvent) {
    Follow(m_map.Wheel(pEvent->angleDelta().y() / 120.0, ToMapPoint(pEvent->position())));
    pEvent->accept();
}

// The arrows step the selected city while the map has the focus, each press an edit.
void CorruptionMap::keyPressEvent(QKeyEvent* pEvent) {
    const auto arrow = std::find(std::begin(kArrowKeys), std::end(kArrowKeys), pEvent->key());
    if (arrow == std::end(kArrowKeys) ||
        (pEvent->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(pEvent);
        return;
    }
    Follow(m_map.Step(static_cast<std::size_t>(arrow - std::begin(kArrowKeys))));
}
