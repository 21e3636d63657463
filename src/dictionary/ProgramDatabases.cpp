/*
 * Opens the two databases from one data folder and turns a failure into text for the user. The two
 * calls differ in strictness: the dictionary must open and be seeded, while a notebook in use
 * elsewhere still counts as success.
 */
#include "ProgramDatabases.h"

#include "install/InstallLayout.h"

namespace {

QString withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

bool ProgramDatabases::openDictionary(const QString &dataFolder, const QString &password, QString *error)
{
    const QString dictionaryPath = withSlash(dataFolder) + QLatin1String(InstallLayout::MergedDictionary);
    // Seeding is tried only after a successful open; lastError() is read for either failure.
    if (!m_dictionary.Open(dictionaryPath, password, DictionaryFile::Order::Lookup)
        || !m_dictionary.SeedIfEmpty()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(dictionaryPath, m_dictionary.lastError());
        return false;
    }
    return true;
}

bool ProgramDatabases::openNotebook(const QString &dataFolder, QString *error)
{
    // notebookInUse() reads the failure of the open just tried, so true can mean the notebook is
    // not open.
    if (m_notebook.open(withSlash(dataFolder) + QLatin1String(InstallLayout::NotebookDatabase)) || notebookInUse())
        return true;
    if (error) {
        *error = m_notebook.failure() == NotebookConnection::Failure::Missing
            ? m_notebook.failureReason() + QStringLiteral("。")
            : QStringLiteral("无法打开生词本 %1：%2。").arg(m_notebook.fileName(), m_notebook.failureReason());
    }
    return false;
}

QString ProgramDatabases::notebookInUseText()
{
    return QStringLiteral("生词本正被另一个程序使用，现在无法打开。下次使用生词本时会再打开它。");
}
