#pragma once
// Hints of the document's view update: they tell the views what part of the data model changed.

constexpr int kHintSliderTrackEnabled = 0x8003; // a slider track was enabled or disabled
constexpr int kHintTrackEventsChanged =
    0x8041; // a track's events were deleted or regenerated; object = track
constexpr int kHintTempoChanged = 0x8042;
constexpr int kHintSongLengthChanged = 0x8043;
constexpr int kHintMetreChanged = 0x8044;      // numerator, denominator or grid
constexpr int kHintResolutionChanged = 0x8045; // all times were rescaled
