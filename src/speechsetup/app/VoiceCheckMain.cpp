#include "BackgroundSpeechEngine.h"
#include "QtOwnTranslations.h"
#include "QtSpeechEngine.h"
#include "VoiceCheckWindow.h"

#include <QApplication>
#include <QLocale>

// The speech setup's step that checks for a Japanese voice: ends with 0 when there is one.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    InstallQtOwnTranslations(app, QLocale(QLocale::Chinese, QLocale::China));
    // A speech service that stops answering must not freeze the window that reports on it.
    BackgroundSpeechEngine engine([] { return std::make_unique<QtSpeechEngine>(); });
    VoiceCheckWindow window(engine);
    window.exec();
    return window.exitCode();
}
