#include "CaptureProgram.h"

#include "CaptureExchangeFile.h"

#include <QFileInfo>
#include <QProcess>

namespace {

// How long stop() waits for the program to end on its own, and then once it is killed.
constexpr int AskedToEndMs = 2000;
constexpr int KilledMs = 10000;

} // namespace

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
    // Asked to end, the program has a moment to; then it is killed. Either wait sleeps on the
    // process's end, and only a killed program that the system has not ended yet (one stuck in
    // a device) is let go: it is no longer this object's, so a start after this starts a new
    // copy in every case.
    m_process->terminate();
    if (m_process->waitForFinished(AskedToEndMs))
        return;
    m_process->kill();
    if (m_process->waitForFinished(KilledMs))
        return;
    QProcess *stuck = m_process;
    m_process = nullptr;
    stuck->setParent(nullptr);
    connect(stuck, &QProcess::finished, stuck, &QObject::deleteLater);
}
