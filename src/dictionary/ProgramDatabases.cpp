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
    const QString notebookPath = withSlash(dataFolder) + QLatin1String(InstallLayout::NotebookDatabase);
    if (!m_notebookDb.open(notebookPath) || !reopenNotebook()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(
                notebookPath, m_notebookDb.lastError().isEmpty() ? m_notebookRs.lastError()
                                                                 : m_notebookDb.lastError());
        return false;
    }
    return true;
}

bool ProgramDatabases::reopenNotebook()
{
    m_notebookRs.Close();
    return m_notebookRs.Open(m_notebookDb, QStringLiteral("tnewword"), {QStringLiteral("newword")});
}
