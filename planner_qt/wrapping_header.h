#pragma once

#include <QHash>
#include <QHeaderView>

// A panel's column headings that go onto two lines where that makes a column narrower, so
// that a panel's columns fit beside each other in a small window: "no palace +0" is measured
// as "no palace" over "+0" and drawn so. A heading is never cut short; a word is never broken.
class WrappingHeader : public QHeaderView {
    Q_OBJECT

public:
    // alignment is the headings' own (left or centred); the wrapping is added to it.
    WrappingHeader(Qt::Alignment alignment, QWidget* pParent);

    // The heading as it is drawn in the narrowest column that holds it: broken before the word
    // that makes the longer of its two lines shortest; one word stays as it is.
    static QString TwoLines(const QString& heading, const QFontMetrics& metrics);

protected:
    QSize sectionSizeFromContents(int nSection) const override;
    void changeEvent(QEvent* pEvent) override;

private:
    // The header asks for a section's size many times over as it lays itself out, and each
    // answer lays its heading out as text three times: an answer is kept for the heading, font
    // and sort arrow it was worked out for, until the style or the font changes.
    mutable QHash<QString, QSize> m_sizes;
};
