#include "ProgramDatabases.h"

#include "install/InstallLayout.h"

bool ProgramDatabases::open(const QString &dataFolder, const QString &password, QString *error)
{
    QString folder = dataFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString dictionaryPath = folder + QLatin1String(InstallLayout::MergedDictionary);
    if (!m_dictionary.Open(dictionaryPath, password, DictionaryFile::Order::Lookup)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(dictionaryPath, m_dictionary.lastError());
        return false;
    }
    if (!m_dictionary.SeedIfEmpty()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(dictionaryPath, m_dictionary.lastError());
        return false;
    }
    const QString notebookPath = folder + QLatin1String(InstallLayout::NotebookDatabase);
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
