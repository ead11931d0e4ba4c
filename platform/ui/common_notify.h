#pragma once
// The notification codes every common control sends in WM_NOTIFY (NMHDR::code), and the packing of
// negative codes into it.

#include "platform/base/types.h"

constexpr UINT NotifyCode(int code) {
    return static_cast<UINT>(code);
}

constexpr UINT NM_CLICK = NotifyCode(-2);
constexpr UINT NM_DBLCLK = NotifyCode(-3);
constexpr UINT NM_RETURN = NotifyCode(-4);
constexpr UINT NM_RCLICK = NotifyCode(-5);
constexpr UINT NM_RDBLCLK = NotifyCode(-6);
constexpr UINT NM_SETFOCUS = NotifyCode(-7);
constexpr UINT NM_KILLFOCUS = NotifyCode(-8);
