#pragma once

#include "SetupInfo.h"

#include <QString>
#include <optional>

class MessageBoxes;

// Who makes the suite: the statement of its rights shown when the setup information file's
// COMPANY line is not where it belongs.
struct MakerStatement {
    QString name;
    QString webAddress;
    QString email;
};

// Reads the setup information file at `path` (UTF-8, lines ending in CR LF or LF):
//
//   [CAPTION]
//   AUTODEMO=...          not used by the menu
//   BKPICTURE=<picture>
//   COMPANY=...           only the key matters
//   SYSTEM=<edition>
//   BTNCOLOR=<r>,<g>,<b>
//   <notice lines up to the first empty line, not shown>
//   [SETUPINF]            up to eight entries, each:
//   SOFTNAME=<caption>
//   FILENAME=<file or command word>
//   TIPINF=
//   <tip lines up to an empty line or the end of the file>
//
// Keys are matched case-sensitively at the start of their line. Any fault shows its box
// through `boxes` and gives no value; the launcher then ends.
std::optional<SetupInfo> LoadSetupInfo(const QString &path, const MakerStatement &maker,
                                       MessageBoxes &boxes);
