#include "QtMessageBoxes.h"
#include "QtOwnTranslations.h"
#include "SingleInstance.h"
#include "SingleInstanceStart.h"
#include "SpeechEngine.h"
#include "SystemSpeechEngine.h"
#include "VoiceCheckWindow.h"
#include "WindowToFront.h"
#include "install/InstallLayout.h"

#include <QApplication>
#include <QLocale>

// The speech setup's step that checks for a Japanese voice; VoiceCheckExit says what it ends with.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    InstallQtOwnTranslations(app, QLocale(QLocale::Chinese, QLocale::China));

    // One voice check per user and installation: a later start brings the running one's
    // window to the front and ends, saying that it has not looked itself.
    SingleInstance instance(SingleInstance::installationKey(
        QStringLiteral("voicecheck"), InstallLayout::installRootFrom(InstallLayout::appFolder())));
    QtMessageBoxes boxes;
    if (const std::optional<int> exitCode
        = ClaimOrHandOver(instance, VoiceCheckWindow::title(), boxes, VoiceCheckExit::AlreadyOpen))
        return *exitCode;

    // The speech service answers on a thread of its own: the window shows that it is
    // checking meanwhile, and stays responsive if the service never answers.
    const auto engine = MakeSystemSpeechEngine();
    VoiceCheckWindow window(*engine);
    QObject::connect(&instance, &SingleInstance::activationRequested, &window,
                     [&window] { BringWindowToFront(window); });
    instance.markStarted();
    window.exec();
    return window.exitCode();
}
