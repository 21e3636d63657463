#pragma once

#include "outside/ProgramStarter.h"

// Starts a program with QProcess::startDetached: no arguments, no shell, its own folder as
// working folder; nothing waits for it.
class DetachedProgramStarter : public ProgramStarter
{
public:
    bool startProgram(const QString &path) override;
};
