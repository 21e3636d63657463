#pragma once

#include <QString>
#include <optional>

// Runs one setup step: a program of the installation, started with no arguments and no
// shell in the setup's own current folder, and waited for without a time limit.
class StepRunner
{
public:
    virtual ~StepRunner() = default;

    // The program's exit code once it has ended (-1 when it crashed); no value when it
    // could not be started.
    virtual std::optional<int> RunAndWait(const QString &path) = 0;
};
