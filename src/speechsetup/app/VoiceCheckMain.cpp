#include "QtOwnTranslations.h"
#include "SpeechEngine.h"
#include "SystemSpeechEngine.h"
#include "VoiceCheckWindow.h"

#include <QApplication>
#include <QLocale>

// The speech setup's step that checks for a Japanese voice: ends with 0 when there is one.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    InstallQtOwnTranslations(app, QLocale(QLocale::Chinese, QLocale::China));
    // The speech service answers on a thread of its own: the window shows that it is
    // checking meanwhile, and stays responsive if the service never answers.
    const auto engine = MakeSystemSpeechEngine();
    VoiceCheckWindow window(*engine);
    window.exec();
    return window.exitCode();
}
