#pragma once

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "model/empire.h"
#include "planner/corruption_raster.h"
#include "planner/empire_editor.h"
#include "planner/map_interaction.h"
#include "planner/map_overlays.h"
#include "planner/map_view.h"

class EditorSignals;
struct EditorChange;

// The map as the player sees it, north up: positions run along the two diagonals from the
// north corner, pos_nwse down to the east corner and pos_nesw down to the west corner, so
// the map is a diamond. Every position is coloured by the corruption a city founded there
// would have with the empire as it stands, with contours at the legend's steps; the cities
// are markers over it. What a click, a drag, Ctrl+click, the wheel and the arrows do is the
// core's map interaction: this widget hands it the events and paints the view it keeps.
class CorruptionMap : public QWidget {
    Q_OBJECT

public:
    explicit CorruptionMap(EditorSignals& editor, QWidget* pParent = nullptr);

    void SetSelectedCity(std::size_t nCity);
    std::size_t SelectedCity() const { return m_map.Selected(); }
    // Colours by the distance part alone rather than the total.
    void SetDistanceOnly(bool bDistanceOnly);
    bool IsDistanceOnly() const { return m_outlook.bDistanceOnly; }

    // Where a position is drawn, in the widget's pixels.
    QPointF PointOf(double dPosNwSe, double dPosNeSw) const;
    // The whole position under a point; nothing off the map.
    std::optional<std::pair<int, int>> PositionAt(QPointF point) const;
    // The colour shown at a point (the map's own, markers not included).
    QRgb ColourAt(QPoint point);

    void ZoomIn();
    void ZoomOut();
    // The view the map opens on, every city in sight; and the whole map.
    void FitEmpire();
    void FitWholeMap();
    // The map as shown, markers and legend included.
    QImage Picture();
    // What the box under the pointer says: the position and what a city founded there would
    // have; empty while the pointer is off the map.
    QString Readout() const;
    // What the map says of cities standing beyond the empire's map size; empty with none.
    QString BeyondMapSizeNote() const { return m_beyondNote; }

    // What the last paint drew where: each city's name with its box and leader line, and
    // each overlay (the legends, the readout's room, the notes) with its box, folded or not.
    struct DrawnName {
        std::size_t nCity = kNoCity;
        QRectF rect;
        bool bLeader = false;
        QLineF leader;
    };
    struct DrawnOverlay {
        QString what; // "legend", "markers", "readout" or a note's text as drawn
        QRectF rect;
        bool bFolded = false;
    };
    const std::vector<DrawnName>& DrawnNames() const { return m_drawnNames; }
    const std::vector<DrawnOverlay>& DrawnOverlays() const { return m_drawnOverlays; }

    QSize sizeHint() const override { return {640, 560}; }

signals:
    void CitySelected(std::size_t nCity);
    // A city founded on the map (by Ctrl+click), selected.
    void CityFounded(std::size_t nCity);
    // What the status line says after an act on the map: empty clears what the map said.
    void StatusSaid(const QString& text, bool bRefused);
    // The note on cities beyond the map size changed (to empty when there are none now).
    void BeyondMapSizeNoteChanged(const QString& note);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;
    void focusInEvent(QFocusEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;

private:
    void OnEditorChanged(const EditorChange& change);
    void OnEmpireChanged();
    void PaintColours();
    void PaintAxes(QPainter& painter) const;
    std::vector<std::pair<QString, QRectF>> CornerLabels() const;
    std::vector<std::size_t> CitiesInView() const;
    void PaintMarkers(QPainter& painter, const std::vector<std::size_t>& shown) const;
    void PaintNames(QPainter& painter, const std::vector<std::size_t>& shown,
                    const std::vector<MapRect>& kept) const;
    void PaintMarker(QPainter& painter, std::size_t nCity) const;
    // A city's name as drawn, cut short where it is long: its text in a white halo, where the
    // picture starts from the text's baseline, and the text's own bounds from there. The
    // bounds are measured for every city in view, the picture drawn only once it is placed.
    struct NameLabel {
        QString text;
        bool bSeat = false;
        QPointF offset;
        QRectF bounds;
        mutable QImage picture;
    };
    const NameLabel& NameLabelOf(const QString& name, bool bSeat) const;
    const QImage& PictureOf(const NameLabel& label) const;
    // The overlays in the order they are laid out, with what each says.
    enum Overlay { ColourLegend, MarkerLegend, ReadoutBox, FirstNote };
    std::vector<QString> Notes() const;
    std::vector<QString> FoldedNotes() const;
    std::vector<OverlayPlace> PlaceOverlays(const std::vector<std::size_t>& shown) const;
    void PaintLegend(QPainter& painter, const QRect& box, bool bFolded) const;
    void PaintMarkerLegend(QPainter& painter, const QRect& box, bool bFolded) const;
    void PaintReadout(QPainter& painter, const QRect& box) const;
    void PaintNote(QPainter& painter, const QRect& box, const QString& text) const;
    QSize ReadoutSize() const;
    void SetPointer(std::optional<QPointF> point);
    void UpdateBeyondNote();
    void Follow(const MapReply& reply);
    const MapView& View() const { return m_map.View(); }

    EmpireEditor& m_model; // the empire being planned
    // The map's colours at the widget's size, worked out once per change, and an image over
    // them that paints them where they lie.
    PixelBuffer m_pixels;
    QImage m_colours; // at the screen's pixels, as the markers and names are drawn
    bool m_bColoursStale = true;
    // The new city the colours and the readout are worked out for.
    NewCityOutlook m_outlook{EmpireEditor::NewCity()};
    std::optional<QPointF> m_pointer; // where the pointer is over the map
    QString m_readout;                // what the readout says there
    mutable QRect m_readoutRect;      // where the last paint put the readout's box
    QString m_beyondNote;
    // The names drawn so far, by seat or not and name: stroking a halo around the glyphs
    // costs more than the rest of a repaint, so each name is drawn into a picture once.
    mutable QHash<QString, NameLabel> m_nameLabels;
    mutable double m_dLabelRatio = 0; // the device pixel ratio they were drawn at
    mutable std::vector<DrawnName> m_drawnNames;
    mutable std::vector<DrawnOverlay> m_drawnOverlays;

    // The view, the selection and the gesture under way.
    MapInteraction m_map;
};
