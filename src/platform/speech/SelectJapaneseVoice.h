#pragma once

#include <QString>

class SpeechService;

// Makes the service's first Japanese voice the one that speaks, and returns its name. Only
// the service's Japanese locales are looked at, in the service's order. Without a Japanese
// voice the result is empty and the service is left on the locale it was on.
QString SelectJapaneseVoice(SpeechService &service);
