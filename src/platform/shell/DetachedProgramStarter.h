#pragma once

#include "outside/ProgramStarter.h"

// Starts a program with QProcess::startDetached: its arguments as given, no shell, its own
// folder as working folder; nothing waits for it. Only an executable regular file starts.
class DetachedProgramStarter : public ProgramStarter
{
public:
    bool startProgram(const QString &path, const QStringList &arguments = {}) override;
};
