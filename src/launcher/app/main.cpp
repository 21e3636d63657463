#include "CLauncherDlg.h"
#include "DesktopInstallerWindows.h"
#include "DesktopUrlOpener.h"
#include "DetachedProgramStarter.h"
#include "FcCacheRefresh.h"
#include "FontInstaller.h"
#include "LogindRestart.h"
#include "QtClickSound.h"
#include "QtMessageBoxes.h"
#include "QtOwnTranslations.h"
#include "SingleInstance.h"
#include "SingleInstanceStart.h"
#include "install/InstallLayout.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Qt's own buttons and dialogs in the language of the launcher's menu.
    InstallQtOwnTranslations(app, QLocale::system());
    // The application's name stays the executable's, the title of the launcher's own boxes.

    // One launcher per user: a later start brings the running one's menu to the front.
    const QString name = QStringLiteral("Autovela");
    SingleInstance single(SingleInstance::userKey(name));
    QtMessageBoxes boxes;
    if (const std::optional<int> exitCode = ClaimOrHandOver(single, name, boxes))
        return *exitCode;

    DetachedProgramStarter programs;
    DesktopUrlOpener urls;
    LogindRestart restart;
    QtClickSound click;
    FcCacheRefresh fontCache;
    const std::unique_ptr<InstallerWindows> installerWindows = DesktopInstallerWindows();

    LauncherEnvironment environment;
    environment.appFolder = InstallLayout::appFolder();
    environment.fontsFolder = FontInstaller::UserFontsFolder();
    environment.locale = QLocale::system();
    environment.programTitle = QCoreApplication::applicationName();
    environment.boxes = &boxes;
    environment.programs = &programs;
    environment.urls = &urls;
    environment.restart = &restart;
    environment.click = &click;
    environment.fontCache = &fontCache;
    environment.installerWindows = installerWindows.get();

    CLauncherDlg dialog(environment);
    QObject::connect(&single, &SingleInstance::activationRequested, &dialog, &CLauncherDlg::OnActivateRequest);
    if (!dialog.OnInitDialog())
        return 0;
    single.markStarted();
    dialog.exec();
    return 0;
}
