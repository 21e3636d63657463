/*
 * Builds the list of words for the chosen source and keeps the range of word numbers that fits it.
 * build() opens the notebook, then the dictionary through a filter made from the source, and
 * clamps the settings last. A failure that ends the build passes through fail(), which leaves an
 * empty list and a reason.
 */
#include "WordList.h"

#include "SettingsStore.h"
#include "WordSource.h"
#include "install/InstallLayout.h"
#include "install/InstallSettings.h"

namespace {

QString openFailureText(DictionaryFile::OpenFailure failure)
{
    using Failure = DictionaryFile::OpenFailure;
    switch (failure) {
    case Failure::Missing:
        return QStringLiteral("找不到主词典 data.ymr");
    case Failure::NotADatabase:
    case Failure::NotADictionary:
        return QStringLiteral("主词典 data.ymr 已损坏，不是可用的词典文件");
    case Failure::ForeignSeal:
        return QStringLiteral("主词典 data.ymr 不属于本安装（词典密码不符）");
    case Failure::NotRegularFile:
        return QStringLiteral("主词典 data.ymr 不是普通文件");
    case Failure::None:
    case Failure::NotWritable:
        break;
    }
    return QStringLiteral("无法打开主词典 data.ymr");
}

} // namespace

// Returns false so that build() can hand the result straight on.
bool WordList::fail(const QString &failure)
{
    m_words.Close();
    m_range = WordRange();
    m_failure = failure;
    return false;
}

bool WordList::build(const QString &installRoot, SettingsStore &settings)
{
    m_failure.clear();
    m_failedOnNotebook = false;
    const QString source = settings.value(DrillSettings::Source);
    const bool fromNotebook = source == DrillSettings::NotebookWords;
    // The open stands first so that it runs for every source; behind the && it would be skipped
    // unless the notebook is the source.
    if (!m_notebook.open(installRoot) && fromNotebook) {
        fail(m_notebook.failure());
        m_failedOnNotebook = true;
        return false;
    }
    const auto password = InstallSettings::DictPassword(installRoot);
    if (!password)
        return fail(QStringLiteral("无法读取本安装的设置 yomira.ini"));
    const QString path = InstallLayout::subFolder(installRoot, InstallLayout::DataFolder)
        + QLatin1String(InstallLayout::MergedDictionary);
    const QStringList notebookKeys = fromNotebook ? m_notebook.keys() : QStringList();
    if (!m_words.OpenWordList(path, *password, WordSourceFilter(source, notebookKeys)))
        return fail(openFailureText(m_words.openFailure()));
    // Clamped only now, because size() counts the records of the opened list.
    m_range = ClampDrillSettings(settings, size());
    return true;
}

void WordList::clampRange(SettingsStore &settings)
{
    // A list that failed stays empty; its settings are clamped all the same.
    m_range = ClampDrillSettings(settings, size());
}

int WordList::size() const
{
    return m_words.IsOpen() ? m_words.records().RecordCount() : 0;
}

EntryRecord WordList::entry(int wordNo) const
{
    // Word numbers start at 1 and entries at 0, so word 1 is entry 0.
    return m_words.EntryAt(wordNo - 1);
}
