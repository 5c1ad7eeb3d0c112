#pragma once

#include <QGroupBox>

// A group box drawn the way the dialog templates were laid out for: its frame's top line
// runs through the middle of its title, which interrupts it. Styles that put the title
// above the frame (Fusion among them) push the frame down by a whole line, onto the
// controls the template places just below the title.
class GroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
};
