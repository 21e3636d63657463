/*
 * Chooses the text to speak, cleaning a selection but passing given text on unchanged; both
 * commands end in speak(), which hands it to the pane host.
 */
#include "ReadAloud.h"

#include "pages/PaneHost.h"
#include "ReadAloudText.h"

ReadAloud::ReadAloud(PaneHost &panes)
    : m_panes(panes)
{
}

void ReadAloud::readSelectionOrPage()
{
    m_panes.fetchMainSelectedText([this](const QString &selection) {
        speak(selection.isEmpty() ? PageSpeechText(m_panes.mainBody()) : CleanSpeechText(selection));
    });
}

void ReadAloud::readText(const QString &text)
{
    speak(text);
}

void ReadAloud::speak(const QString &text)
{
    m_speakText = text;
    m_panes.speakLater(m_speakText);
}
