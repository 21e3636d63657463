#pragma once

#include "StepRunner.h"

// The setup steps as child processes. The step shares the setup's terminal: its input and
// output are passed through, not collected.
class ProcessStepRunner : public StepRunner
{
public:
    std::optional<int> RunAndWait(const QString &path) override;
};
