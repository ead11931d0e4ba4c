/*
 * Defines the shared step note duration, which starts at 0 (legato).
 */
#include "ui/settings/step_note_duration.h"

int g_nStepNoteDuration = 0;
