/*
 * Gives the background engine a factory, so the engine decides when the service is made.
 */
#include "SystemSpeechEngine.h"

#include "BackgroundSpeechEngine.h"
#include "QtSpeechService.h"

std::unique_ptr<SpeechEngine> MakeSystemSpeechEngine(SpeechEngine::Start start)
{
    return std::make_unique<BackgroundSpeechEngine>([] { return std::make_unique<QtSpeechService>(); }, start);
}
