#pragma once

#include <QString>
#include <optional>

class MessageBoxes;
class SingleInstance;

// The start of a program that runs once per key: claims `instance`. Nothing when this copy is
// the one that runs; otherwise the exit code this start ends with: 0 once the running copy has
// been asked to the front, 1 when it does not answer, which `boxes` (and standard error) tell
// the user, naming `program`. The copy that does not answer is left alone.
std::optional<int> ClaimOrHandOver(SingleInstance &instance, const QString &program, MessageBoxes &boxes);

// What the user is told when the running copy of `program` does not answer.
QString NotAnsweringText(const QString &program);
