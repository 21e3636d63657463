/*
 * Tries the Japanese locales until one yields a voice, and leaves that locale set, as the voice
 * belongs to it.
 */
#include "SelectJapaneseVoice.h"

#include "SpeechService.h"

QString SelectJapaneseVoice(SpeechService &service)
{
    if (!service.isAvailable())
        return QString();
    const QLocale before = service.locale();
    const QList<QLocale> locales = service.locales();
    for (const QLocale &locale : locales) {
        // A locale the service refuses is skipped, since voices() would then list another locale's
        // voices.
        if (locale.language() != QLocale::Japanese || !service.setLocale(locale))
            continue;
        const QStringList voices = service.voices();
        // Taking a locale usually takes its first voice along.
        if (voices.contains(service.voice()))
            return service.voice();
        if (!voices.isEmpty() && service.setVoice(voices.first()))
            return voices.first();
    }
    if (service.locale() != before)
        service.setLocale(before);
    return QString();
}
