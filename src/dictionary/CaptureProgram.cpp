#include "CaptureProgram.h"

#include "CaptureExchangeFile.h"

#include <QFileInfo>
#include <QProcess>

CaptureProgram::CaptureProgram(const QString &appFolder, QObject *parent)
    : QObject(parent)
    , m_appFolder(appFolder)
{
}

CaptureProgram::~CaptureProgram()
{
    stop();
}

QString CaptureProgram::programPath() const
{
    return m_appFolder + QLatin1String(CaptureExchangeFile::CaptureProgramName);
}

bool CaptureProgram::isRunning() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

bool CaptureProgram::start(QString *error)
{
    if (isRunning())
        return true;
    const QString program = programPath();
    const QFileInfo file(program);
    const QString name = QLatin1String(CaptureExchangeFile::CaptureProgramName);
    if (!file.isFile()) {
        if (error)
            *error = QStringLiteral("屏幕取词需要取词程序 %1，但程序文件夹 %2 中没有这个文件。\n"
                                    "屏幕取词没有打开。")
                         .arg(name, m_appFolder);
        return false;
    }
    if (!file.isExecutable()) {
        if (error)
            *error = QStringLiteral("取词程序 %1 不能运行：它没有执行权限。\n屏幕取词没有打开。").arg(program);
        return false;
    }
    if (!m_process)
        m_process = new QProcess(this);
    m_process->setWorkingDirectory(m_appFolder);
    m_process->setProgram(program);
    m_process->setArguments({});
    m_process->start();
    if (!m_process->waitForStarted(3000)) {
        if (error)
            *error = QStringLiteral("取词程序 %1 无法启动：%2\n屏幕取词没有打开。").arg(program, m_process->errorString());
        return false;
    }
    return true;
}

void CaptureProgram::stop()
{
    if (!isRunning())
        return;
    m_process->terminate();
    if (!m_process->waitForFinished(2000)) {
        m_process->kill();
        m_process->waitForFinished(1000);
    }
}
