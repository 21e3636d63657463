/*
 * Chooses between the written form and the reading, then adapts punctuation for speaking.
 */
#include "SpeechText.h"

QString MakeSpeechText(const QString &kana, const QString &written)
{
    QString text = kana;
    if (!written.isEmpty()) {
        QString rest = written;
        // Whole tags go first: once the brackets are stripped, the character inside a tag would
        // stay and be spoken.
        for (const char *tag : {"[中]", "[德]", "[法]", "[意]", "[荷]", "[美]", "[俄]"})
            rest.remove(QString::fromUtf8(tag));
        rest.removeIf([](QChar c) {
            return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u' ' || c == u'['
                || c == u']' || c == u'(' || c == u')';
        });
        if (!rest.isEmpty())
            text = rest;
    }
    text.remove(QChar(0xFF5E));
    text.replace(QLatin1Char('/'), QChar(0x3001));
    text.remove(QChar(0x2026));
    return text;
}
