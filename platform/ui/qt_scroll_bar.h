#pragma once
// The scroll bars of the Qt item views inside our controls: as wide as the classic ones
// (SM_CXVSCROLL), so columns laid out by that width fit. They take their input from Qt directly, as the
// non-client scroll bars of the classic controls never reach the window procedure. Only platform/ui
// sources include this header.

#include <QScrollBar>

class QAbstractScrollArea;

class CClassicScrollBar final : public QScrollBar {
public:
    explicit CClassicScrollBar(Qt::Orientation orientation) : QScrollBar(orientation) {}
    QSize sizeHint() const override;
};

// Gives the scroll area scroll bars of the classic width.
void UseClassicScrollBars(QAbstractScrollArea& area);
// A scroll area shows or hides its scroll bars at the next round of Qt events after their range
// changed; this does it now, so that the sizes the program asks for next are the final ones.
void SettleScrollBars(QAbstractScrollArea& area);
