#pragma once

#include <QString>

// Asks the system to restart the computer.
class MachineRestart
{
public:
    virtual ~MachineRestart() = default;
    // True when the restart was accepted; otherwise `whyNot` says what the system answered.
    virtual bool requestRestart(QString *whyNot) = 0;
};
