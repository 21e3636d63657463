#pragma once

class SpeechEngine;

// Selects the first voice of the speech engine that speaks Japanese; with none, nothing is
// selected. Returns whether one was.
bool SelectJapaneseVoice(SpeechEngine &engine);
