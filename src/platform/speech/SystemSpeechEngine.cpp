#include "SystemSpeechEngine.h"

#include "BackgroundSpeechEngine.h"
#include "QtSpeechService.h"

std::unique_ptr<SpeechEngine> MakeSystemSpeechEngine()
{
    return std::make_unique<BackgroundSpeechEngine>([] { return std::make_unique<QtSpeechService>(); });
}
