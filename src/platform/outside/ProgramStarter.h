#pragma once

#include <QString>
#include <QStringList>

// Starts another program of the suite in a normal window, with the given arguments (each
// reaches the program whole, no shell reads them); nothing waits for it. False when it could
// not be started (for example it is missing).
class ProgramStarter
{
public:
    virtual ~ProgramStarter() = default;
    virtual bool startProgram(const QString &path, const QStringList &arguments = {}) = 0;
};
