/*
 * Converts text between Chinese and Japanese character forms with two parallel tables, and loads
 * those tables from a folder. Both directions run the same replacement loop and differ only in
 * which table is the source. The conversions take the tables as an argument, so nothing is kept
 * here between calls.
 */
#include "CharacterForms.h"

#include "TextFiles.h"

namespace {

const QLatin1String ChineseTable("413.sys");
const QLatin1String JapaneseTable("414.sys");

QString &replaceEach(QString &text, const QString &source, const QString &target)
{
    // Table order matters: with source "ab" and target "bc", "a" becomes "b" at n = 0 and then "c"
    // at n = 1.
    for (qsizetype n = 0; n < source.size(); ++n) {
        if (!text.contains(source.at(n)))
            continue;
        const QString replacement = n < target.size() ? QString(target.at(n)) : QString();
        text.replace(source.at(n), replacement);
    }
    return text;
}

QString folderPath(const QString &sysFolder, const QLatin1String &name)
{
    QString path = sysFolder;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + name;
}

} // namespace

CharacterTables CharacterTables::readTemplates(const QString &sysFolder)
{
    return {ReadTemplateFile(folderPath(sysFolder, ChineseTable)),
            ReadTemplateFile(folderPath(sysFolder, JapaneseTable))};
}

std::optional<CharacterTables> CharacterTables::readStrict(const QString &sysFolder, QString *error)
{
    auto chinese = ReadTextFile(folderPath(sysFolder, ChineseTable), TextEncoding::Gbk, error);
    if (!chinese)
        return std::nullopt;
    // Reached only once the first table is read, so a failure there is not followed by a second
    // one.
    auto japanese = ReadTextFile(folderPath(sysFolder, JapaneseTable), TextEncoding::Gbk, error);
    if (!japanese)
        return std::nullopt;
    return CharacterTables{*chinese, *japanese};
}

QString &CtoJ(QString &text, const CharacterTables &tables)
{
    return replaceEach(text, tables.chinese, tables.japanese);
}

QString &JtoC(QString &text, const CharacterTables &tables)
{
    return replaceEach(text, tables.japanese, tables.chinese);
}
