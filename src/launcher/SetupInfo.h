#pragma once

#include "SetupItem.h"

#include <QList>
#include <QString>

// What the setup information file tells the launcher: its background picture, the text colour
// of the menu buttons, the edition and the menu entries.
struct SetupInfo {
    static constexpr int MaxEntries = 8;

    QString backgroundPicture; // a path below the program folder
    QString editionText;       // the text after the last "=" of the SYSTEM line, line end included
    QString buttonColourText;  // the same of the BTNCOLOR line, for ParseRGB
    QList<SetupItem> entries;  // at most MaxEntries, in file order

    // The edition ("QA", "QB", "QC" name one): the edition text without its line end.
    QString editionCode() const;
};

// Whether `code` names one of the three editions.
bool IsEditionCode(const QString &code);
