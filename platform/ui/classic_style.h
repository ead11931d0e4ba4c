#pragma once
// The look of the Qt widgets inside the list-type controls: Qt's classic Windows style (raised 3D
// buttons, sunken fields, classic scroll bars) in the fixed system colours, so a combo box, a header
// or a list's scroll bar looks like the self-drawn controls beside it on every desktop. Only
// platform/ui sources include this header.

class QWidget;

// Gives the widget and every widget inside it (now) the classic style and the 3D colours.
void UseClassicLook(QWidget& widget);
