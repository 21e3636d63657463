#include "QtSpeechEngine.h"
#include "VoiceCheckWindow.h"

#include <QApplication>

// The speech setup's step that checks for a Japanese voice: ends with 0 when there is one.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QtSpeechEngine engine;
    VoiceCheckWindow window(engine);
    window.exec();
    return window.exitCode();
}
