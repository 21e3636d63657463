#pragma once

#include <QString>
#include <optional>

// The two position-parallel character tables: the character at position n of `chinese`
// (sys/413.sys) corresponds to the character at position n of `japanese` (sys/414.sys).
struct CharacterTables {
    QString chinese;
    QString japanese;

    // Reads both tables as templates, as the dictionary program does: a missing or
    // unreadable table is empty, and an empty source table converts nothing.
    static CharacterTables readTemplates(const QString &sysFolder);

    // Reads both tables strictly, as the editor does: a table that cannot be read gives no
    // value and a message in `error`.
    static std::optional<CharacterTables> readStrict(const QString &sysFolder, QString *error);
};

// Chinese character forms to Japanese forms, and back. Pair after pair, each replacement
// works on the result of the ones before; a source character whose counterpart is missing
// (the target table is shorter) is deleted. The text is changed in place and returned.
QString &CtoJ(QString &text, const CharacterTables &tables);
QString &JtoC(QString &text, const CharacterTables &tables);
