#include "QtClickSound.h"

#include "LauncherResources.h"

#include <QUrl>

QtClickSound::QtClickSound()
{
    LauncherResources::ensureLoaded();
    m_effect.setSource(QUrl(QStringLiteral("qrc:/launcher/IDR_CLICK.wav")));
}

void QtClickSound::play()
{
    // Without a sound device the effect never becomes ready and stays silent.
    if (!m_effect.isPlaying())
        m_effect.play();
}
