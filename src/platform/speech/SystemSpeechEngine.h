#pragma once

#include <memory>

class SpeechEngine;

// The speech engine the programs read with: speech-dispatcher through Qt TextToSpeech, on a
// thread of its own. It starts looking for the Japanese voice at once.
std::unique_ptr<SpeechEngine> MakeSystemSpeechEngine();
