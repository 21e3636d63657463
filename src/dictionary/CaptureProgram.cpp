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
    if (!QFileInfo(program).isFile()) {
        if (error)
            *error = QStringLiteral("屏幕取词程序 %1 不在程序文件夹中，屏幕取词没有启用。")
                         .arg(QLatin1String(CaptureExchangeFile::CaptureProgramName));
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
            *error = QStringLiteral("屏幕取词程序 %1 无法启动：%2")
                         .arg(QLatin1String(CaptureExchangeFile::CaptureProgramName), m_process->errorString());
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
