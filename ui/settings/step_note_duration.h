#pragma once
// The length step recording gives its notes (0 legato, 1..3 a half, a quarter or an eighth of the note
// length, 4 staccato): the in-memory copy of the "Step Recording Note Duration" setting, which the
// program reads at start-up and the Options dialog sets together with the setting.

extern int g_nStepNoteDuration;
