#include "SelectJapaneseVoice.h"

#include "SpeechEngine.h"

int FirstJapaneseVoice(const SpeechEngine &engine)
{
    const auto voices = engine.voices();
    for (int i = 0; i < voices.size(); ++i) {
        if (voices[i].language == QLocale::Japanese)
            return i;
    }
    return -1;
}

bool SelectJapaneseVoice(SpeechEngine &engine)
{
    const int voice = FirstJapaneseVoice(engine);
    return voice >= 0 && engine.selectVoice(voice);
}
