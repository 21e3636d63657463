#include "DictionarySignature.h"

#include "install/InstallLayout.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>

QFileInfoList ListUserDictionaries(const QString &folder, bool *ok)
{
    const QDir dir(folder);
    if (ok)
        *ok = dir.exists();
    const QString pattern = QStringLiteral("*.") + QLatin1String(InstallLayout::DictionaryFileSuffix);
    QFileInfoList files = dir.entryInfoList({pattern}, QDir::Files | QDir::Hidden, QDir::NoSort);
    std::sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        const int c = a.fileName().compare(b.fileName(), Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.fileName() < b.fileName();
    });
    return files;
}

QString DictSetSignature(const QFileInfoList &files)
{
    const QLocale locale = QLocale::system();
    QString signature;
    for (const QFileInfo &file : files) {
        const QDateTime modified = file.lastModified();
        signature += QString::number(file.size()) + file.fileName()
            + locale.toString(modified.date(), QLocale::ShortFormat) + QLatin1Char(' ')
            + modified.time().toString(QStringLiteral("HH:mm:ss"));
    }
    return signature;
}
