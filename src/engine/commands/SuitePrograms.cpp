/*
 * Turns a suite program into the path of its executable, starts it, and shows a message page when
 * the start fails. start() gets the path from programPath(), which maps this class's enum to the
 * install layout's own.
 */
#include "SuitePrograms.h"

#include "install/InstallLayout.h"
#include "pages/PageFrame.h"
#include "outside/ProgramStarter.h"

namespace {

InstallLayout::Program installedProgram(SuitePrograms::Program program)
{
    switch (program) {
    case SuitePrograms::Editor: return InstallLayout::Program::Editor;
    case SuitePrograms::Manager: return InstallLayout::Program::Manager;
    case SuitePrograms::Drill: return InstallLayout::Program::Drill;
    }
    // Reached only by a value outside the enum, which then counts as the editor.
    return InstallLayout::Program::Editor;
}

} // namespace

SuitePrograms::SuitePrograms(PageFrame &frame, ProgramStarter &starter, const QString &appFolder)
    : m_frame(frame), m_starter(starter), m_appFolder(appFolder)
{
    // programPath() joins by plain concatenation, so "/opt/app" must become "/opt/app/" here.
    if (!m_appFolder.endsWith(QLatin1Char('/')))
        m_appFolder += QLatin1Char('/');
}

QString SuitePrograms::programPath(const QString &appFolder, Program program)
{
    return appFolder + InstallLayout::executablePath(installedProgram(program));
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
