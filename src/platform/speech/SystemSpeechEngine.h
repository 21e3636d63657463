#pragma once

#include <memory>

#include "SpeechEngine.h"

// The speech engine the programs read with: speech-dispatcher through Qt TextToSpeech, on a
// thread of its own. It starts looking for the Japanese voice at once, or when asked.
std::unique_ptr<SpeechEngine> MakeSystemSpeechEngine(SpeechEngine::Start start = SpeechEngine::Start::AtOnce);
