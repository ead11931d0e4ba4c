#pragma once
// The drumkit wave archive: the file of drum samples that the drumkit names by wave id. The program's
// document opens it when it is made; from then on the drum voices load their samples from it and the
// drumkit's waves are described by it. A file that cannot be opened leaves the drums silent and the
// descriptions empty; nothing else depends on it.

class CWaveArchive;

// Made before the program starts and destroyed after it ends.
extern CWaveArchive g_DrumkitArchive;

// Opens the archive at the path (closing one that was open) and makes it the source of the drum
// voices' samples and of the wave descriptions. False when it cannot be opened; it is the source then
// all the same, an empty one.
bool OpenDrumkitArchive(const char* pszPath);
