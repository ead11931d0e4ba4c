#pragma once
// What an icon handle points at. Only platform/ui sources include this header.

#include "platform/base/types.h"

#include <QImage>

struct tagIcon {
    UINT id = 0;
    QImage image; // with alpha: transparent pixels show what lies beneath
};
