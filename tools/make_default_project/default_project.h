#pragma once
// The factory content of default.qv7: our own timbres and waves, a first performance that plays them on
// the channels their parts name, the drumkit on the General MIDI drum notes with the samples of
// drumkit.vwa, a few slider lanes, and a short demonstration song in the first patterns.

class CProject;

// Builds the factory content into a reset project.
void BuildDefaultProject(CProject& project);

// The parts of it, in the order BuildDefaultProject runs them.
void BuildFactoryTimbres(CProject& project);
void BuildFactoryPerformances(CProject& project);
void BuildFactoryDrumkit(CProject& project);
void BuildFactorySliderLanes(CProject& project);
void BuildDemoSong(CProject& project);

// How many factory timbres there are: timbres 0..n-1 carry names of their own; every other timbre is a
// tuned initial sound.
int GetFactoryTimbreCount();
// The drumkit's MIDI channel (channel 10, counted from 0).
constexpr int kFactoryDrumChannel = 9;
