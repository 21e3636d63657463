#include "SuitePrograms.h"

#include "install/InstallLayout.h"
#include "pages/PageFrame.h"
#include "outside/ProgramStarter.h"

namespace {

// The executables' own names; their folders come from the installation's table.
const char *executableName(SuitePrograms::Program program)
{
    switch (program) {
    case SuitePrograms::Editor: return "yomiraedit";
    case SuitePrograms::Manager: return "Manager";
    case SuitePrograms::Drill: return "REKALLO";
    }
    return "";
}

const char *folderName(SuitePrograms::Program program)
{
    switch (program) {
    case SuitePrograms::Editor: return InstallLayout::EditorFolder;
    case SuitePrograms::Manager: return InstallLayout::ManagerFolder;
    case SuitePrograms::Drill: return InstallLayout::DrillFolder;
    }
    return "";
}

} // namespace

SuitePrograms::SuitePrograms(PageFrame &frame, ProgramStarter &starter, const QString &appFolder)
    : m_frame(frame), m_starter(starter), m_appFolder(appFolder)
{
    if (!m_appFolder.endsWith(QLatin1Char('/')))
        m_appFolder += QLatin1Char('/');
}

QString SuitePrograms::programPath(const QString &appFolder, Program program)
{
    return InstallLayout::subFolder(appFolder, folderName(program)) + QLatin1String(executableName(program));
}

QString SuitePrograms::failureText(Program program)
{
    switch (program) {
    case Editor: return QStringLiteral("无法启动词库编辑器。请确认它已经安装在本程序的 yomiraedit 文件夹中。");
    case Manager: return QStringLiteral("无法启动词库管理器。请确认它已经安装在本程序的 Shelvar 文件夹中。");
    case Drill: return QStringLiteral("无法启动背单词程序。请确认它已经安装在本程序的 REKALLO 文件夹中。");
    }
    return QString();
}

bool SuitePrograms::start(Program program)
{
    if (m_starter.startProgram(programPath(m_appFolder, program), QStringList()))
        return true;
    m_frame.ShowMessagePage(QStringLiteral("注意："), failureText(program));
    return false;
}
