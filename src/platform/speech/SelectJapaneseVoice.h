#pragma once

class SpeechEngine;

// The number of the engine's first voice that speaks Japanese, or -1 when it has none.
int FirstJapaneseVoice(const SpeechEngine &engine);

// Selects the first voice of the speech engine that speaks Japanese; with none, nothing is
// selected. Returns whether one was.
bool SelectJapaneseVoice(SpeechEngine &engine);
