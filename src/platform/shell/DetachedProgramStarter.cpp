/*
 * Checks the file before launching, then passes absolute paths, so a relative `path` does not
 * depend on the changed working folder.
 */
#include "DetachedProgramStarter.h"

#include <QFileInfo>
#include <QProcess>

bool DetachedProgramStarter::startProgram(const QString &path, const QStringList &arguments)
{
    const QFileInfo program(path);
    if (!program.isFile() || !program.isExecutable())
        return false;
    return QProcess::startDetached(program.absoluteFilePath(), arguments, program.absolutePath());
}
