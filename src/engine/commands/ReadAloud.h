#pragma once

#include <QString>

class PaneHost;

// The read-aloud commands: they build the text to speak and leave the speaking to the
// window's speech timer, so the command itself returns at once.
class ReadAloud
{
public:
    explicit ReadAloud(PaneHost &panes);

    // Speaks the main pane's selection, or, without one, the texts of the shown page's
    // read-aloud links.
    void readSelectionOrPage();
    // Speaks `text` exactly as given.
    void readText(const QString &text);

    // The text last handed to the speech timer.
    const QString &speakText() const { return m_speakText; }

private:
    void speak(const QString &text);

    PaneHost &m_panes;
    QString m_speakText;
};
