#include "DetachedProgramStarter.h"

#include <QFileInfo>
#include <QProcess>

bool DetachedProgramStarter::startProgram(const QString &path)
{
    const QFileInfo program(path);
    if (!program.isFile() || !program.isExecutable())
        return false;
    return QProcess::startDetached(program.absoluteFilePath(), {}, program.absolutePath());
}
