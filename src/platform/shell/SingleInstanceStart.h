#pragma once

#include <QString>
#include <optional>

class MessageBoxes;
class SingleInstance;

// The start of a program that runs once per key: claims `instance`. Nothing when this copy is
// the one that runs; otherwise the exit code this start ends with: `handedOverCode` (0 unless
// the program says otherwise) once the running copy has acknowledged the request to come to
// the front; 1 when it does not answer, or when the lock's name holds something else than the
// lock, which `boxes` (and standard error) tell the user, naming `program`. The copy that does
// not answer, and whatever stands at the lock's name, are left alone.
std::optional<int> ClaimOrHandOver(SingleInstance &instance, const QString &program, MessageBoxes &boxes,
                                   int handedOverCode = 0);

// What the user is told when the running copy of `program` does not answer.
QString NotAnsweringText(const QString &program);
// What the user is told when the lock of `program` cannot be used, `problem` saying why.
QString LockRefusedText(const QString &program, const QString &problem);
