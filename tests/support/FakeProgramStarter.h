#pragma once

#include "outside/ProgramStarter.h"

#include <QList>
#include <QStringList>

// A program starter that notes each start (the path, and its arguments) and answers
// `succeeds`.
class FakeProgramStarter : public ProgramStarter
{
public:
    bool succeeds = true;
    QStringList started;
    QList<QStringList> arguments;

    bool startProgram(const QString &path, const QStringList &programArguments = {}) override
    {
        started << path;
        arguments << programArguments;
        return succeeds;
    }
};
