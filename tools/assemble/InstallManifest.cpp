/*
 * Classifies relative paths of an installation tree. The constructor turns a pattern file into an
 * include and an exclude list, and isGbk matches paths against both; isBuildFile and
 * requiredFolders are static and work without a pattern file.
 */
#include "InstallManifest.h"

#include "install/InstallLayout.h"

#include <QFile>
#include <QTextStream>

InstallManifest::InstallManifest(const QString &gbkPatternFile)
{
    QFile file(gbkPatternFile);
    // An unreadable file leaves both lists empty, so isGbk then returns false for every path.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    while (!in.atEnd()) {
        QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const bool negated = line.startsWith(QLatin1Char('!'));
        if (negated)
            line.remove(0, 1);
        const QString re = QRegularExpression::wildcardToRegularExpression(
            line, QRegularExpression::UnanchoredWildcardConversion);
        const QRegularExpression expression(QLatin1Char('^') + re + QLatin1Char('$'),
                                            QRegularExpression::CaseInsensitiveOption);
        (negated ? m_exclude : m_include).append(expression);
    }
}

// The names count only at the root: `sub/README.md` is no build file.
bool InstallManifest::isBuildFile(const QString &relativePath)
{
    return relativePath == QLatin1String("CMakeLists.txt")
        || relativePath == QLatin1String("README.md")
        || relativePath == QLatin1String("gbk-files.txt")
        || relativePath.startsWith(QLatin1String("build-sources/"));
}

bool InstallManifest::isGbk(const QString &relativePath) const
{
    auto any = [&](const QList<QRegularExpression> &list) {
        for (const auto &re : list)
            if (re.match(relativePath).hasMatch())
                return true;
        return false;
    };
    // An exclusion wins wherever its line stands: given `*.txt` and `!a.txt`, in either order,
    // `a.txt` yields false.
    return any(m_include) && !any(m_exclude);
}

QStringList InstallManifest::requiredFolders()
{
    using namespace InstallLayout;
    return {QLatin1String(DataFolder),
            QLatin1String(SysFolder),
            QLatin1String(UiFolder),
            QLatin1String(HelpFolder),
            QLatin1String(EditorFolder),
            QLatin1String(ManagerFolder) + QLatin1Char(PathSep) + QLatin1String(DictFolder),
            QLatin1String(DrillFolder)};
}
