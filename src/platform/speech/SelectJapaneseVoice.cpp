#include "SelectJapaneseVoice.h"

#include "SpeechEngine.h"

bool SelectJapaneseVoice(SpeechEngine &engine)
{
    const auto voices = engine.voices();
    for (int i = 0; i < voices.size(); ++i) {
        if (voices[i].language == QLocale::Japanese)
            return engine.selectVoice(i);
    }
    return false;
}
