#pragma once

#include <QString>

// Starts another program of the suite, with no arguments, in a normal window; nothing
// waits for it. False when it could not be started (for example it is missing).
class ProgramStarter
{
public:
    virtual ~ProgramStarter() = default;
    virtual bool startProgram(const QString &path) = 0;
};
