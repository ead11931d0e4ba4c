#pragma once
// Checks a dialog template the way a person looking at the dialog would, and what making it needs:
// - every control of a known window class, ids unique (IDC_STATIC aside), every control inside the
//   client area;
// - no clipped text: a label's, button's, check box's or group box's text fits its control in the
//   font the control has once the dialog is made (in one line, or in the lines of a word-wrapping
//   label);
// - group boxes with the captions the dialog is meant to have.
// Each problem is one line of text; none means the template is sound.

#include "platform/base/types.h"

#include <string>
#include <vector>

class CDialog;

std::vector<std::string> CheckDialogTemplate(const char* deliverable, UINT nID);
// The same for a dialog made already (a dialog class may change its controls' fonts and texts).
std::vector<std::string> CheckDialogLayout(CDialog& dialog);
// The captions of the template's group boxes, in order.
std::vector<std::string> GroupCaptionsOf(const char* deliverable, UINT nID);
