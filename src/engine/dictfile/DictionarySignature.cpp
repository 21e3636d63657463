/*
 * Finds the dictionary files of one folder and condenses the list into a text that can be compared
 * with an earlier one. DictSetSignature appends the files in the order given and does not sort, so
 * the same set gives the same text only because ListUserDictionaries has ordered it. The date part
 * follows the system locale, so another short date format changes the text too.
 */
#include "DictionarySignature.h"

#include "FileNames.h"
#include "install/InstallLayout.h"

#include <QFile>
#include <QLocale>

#include <sys/stat.h>

namespace {

bool hasDictionarySuffix(const QByteArray &name)
{
    const QByteArray suffix = QByteArray(".") + InstallLayout::DictionaryFileSuffix;
    // The size is compared first, since a name shorter than the suffix would put the pointer
    // before its start.
    return name.size() >= suffix.size()
        && qstrnicmp(name.constData() + name.size() - suffix.size(), suffix.constData(), suffix.size()) == 0;
}

QDateTime modificationTime(const struct stat &info)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000);
}

} // namespace

UserDictionaryFiles ListUserDictionaries(const QString &folder, bool *ok)
{
    QByteArray folderPath = QFile::encodeName(folder);
    if (!folderPath.endsWith('/'))
        folderPath += '/';
    UserDictionaryFiles files;
    for (const QByteArray &name : ListFolderNames(folderPath, ok)) {
        if (!hasDictionarySuffix(name))
            continue;
        UserDictionaryFile file;
        file.name = name;
        file.path = folderPath + name;
        struct stat found;
        if (::lstat(file.path.constData(), &found) != 0)
            continue;
        // Kept before stat overwrites `found`: from then on size, time and type are those of the
        // link's target.
        const bool link = S_ISLNK(found.st_mode);
        if (link && ::stat(file.path.constData(), &found) != 0)
            continue;
        // A FIFO or device reached through a link stays in the list with `regular` false, while
        // one lying in the folder itself is skipped.
        if (S_ISDIR(found.st_mode) || (!link && !S_ISREG(found.st_mode)))
            continue;
        file.regular = S_ISREG(found.st_mode);
        file.size = found.st_size;
        file.modified = modificationTime(found);
        files.append(file);
    }
    // Names that are the same but for letter case are put in one order all the same.
    std::sort(files.begin(), files.end(), [](const UserDictionaryFile &a, const UserDictionaryFile &b) {
        const QString first = FileNameText(a.name);
        const QString second = FileNameText(b.name);
        const int c = first.compare(second, Qt::CaseInsensitive);
        if (c != 0)
            return c < 0;
        // "A.yomira" and "a.yomira" tie above, so their exact text decides, then the raw bytes;
        // std::sort keeps no order among equals.
        return first != second ? first < second : a.name < b.name;
    });
    return files;
}

QString DictSetSignature(const UserDictionaryFiles &files)
{
    const QLocale locale = QLocale::system();
    QString signature;
    for (const UserDictionaryFile &file : files) {
        signature += QString::number(file.size) + FileNameText(file.name)
            + locale.toString(file.modified.date(), QLocale::ShortFormat) + QLatin1Char(' ')
            + file.modified.time().toString(QStringLiteral("HH:mm:ss"));
    }
    return signature;
}
