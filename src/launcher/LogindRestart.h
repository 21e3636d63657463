#pragma once

#include "MachineRestart.h"

// Restarts the computer through logind on the system bus; the system may ask the user for
// the right to do so.
class LogindRestart : public MachineRestart
{
public:
    bool requestRestart(QString *whyNot) override;
};
