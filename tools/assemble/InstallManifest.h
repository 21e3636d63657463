#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>

// What of installation/ ships and which files the build converts to GBK.
class InstallManifest
{
public:
    // Reads the GBK pattern list (one wildcard a line, "!" excludes, "#" comments).
    explicit InstallManifest(const QString &gbkPatternFile);

    // Files of the source folder that describe the build rather than ship.
    static bool isBuildFile(const QString &relativePath);

    bool isGbk(const QString &relativePath) const;

    // Folders every installation has, even while empty.
    static QStringList requiredFolders();

private:
    QList<QRegularExpression> m_include;
    QList<QRegularExpression> m_exclude;
};
