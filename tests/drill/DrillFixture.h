#pragma once

// A temporary installation for the drill's logic: this build's installation settings and a
// merged dictionary data.ymr holding the entries a test gives (made from the shipped
// template, so sealed with this installation's password).

#include "dictfile/DictionaryAppender.h"
#include "DictionaryFixture.h"
#include "dictfile/EntryRecord.h"
#include "NotebookFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace DrillFixture {

// An entry as typed in the editor, stored the way the editor stores it.
inline EntryRecord typed(const QString &reading, const QString &written, const QString &fenlei = QString(),
                         bool chineseToJapanese = false)
{
    EntryRecord e;
    e.jiaming = reading;
    e.hanzi = written;
    e.cixing = QStringLiteral("[1]名词");
    e.jieshi = QStringLiteral("[1.1]") + reading + QStringLiteral("的意思");
    e.fenlei = fenlei;
    e.hanri = chineseToJapanese;
    return DictionaryAppender::storedFromTyped(e);
}

// `count` entries whose readings sort in the order of their numbers ("w00001", ...).
inline QList<EntryRecord> numbered(int count, const QString &fenlei = QString())
{
    QList<EntryRecord> entries;
    for (int i = 1; i <= count; ++i)
        entries.append(typed(QStringLiteral("w%1").arg(i, 5, 10, QLatin1Char('0')), QString(), fenlei));
    return entries;
}

struct Installation
{
    QTemporaryDir dir;

    QString root() const { return dir.path() + QLatin1Char('/'); }
    QString mergedDictionary() const { return root() + QStringLiteral("data/data.ymr"); }
    QString notebook() const { return root() + QStringLiteral("data/NEWWORD.MDB"); }

    // The merged dictionary holds `stored`, the notebook `notebookKeys`.
    bool make(const QList<EntryRecord> &stored, const QStringList &notebookKeys = {})
    {
        return dir.isValid()
            && QFile::copy(DictionaryFixture::installRoot() + QStringLiteral("yomira.ini"),
                           root() + QStringLiteral("yomira.ini"))
            && DictionaryFixture::makeDictionary(mergedDictionary(), stored)
            && NotebookFixture::makeNotebookFile(notebook(), notebookKeys);
    }

    QStringList notebookKeys() const { return NotebookFixture::keysOf(notebook()); }
};

} // namespace DrillFixture

#include "SettingsStore.h"

#include <QSettings>

namespace DrillFixture {

// Empties the drill's settings (the test main points XDG_CONFIG_HOME at a temporary folder),
// then writes `values`.
inline void resetSettings(const QList<std::pair<QString, QString>> &values = {})
{
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Yomira"),
              QLatin1String(SettingsStore::DrillApplication))
        .clear();
    SettingsStore store(QLatin1String(SettingsStore::DrillApplication));
    for (const auto &[key, value] : values)
        store.setValue(key, value);
}

} // namespace DrillFixture
