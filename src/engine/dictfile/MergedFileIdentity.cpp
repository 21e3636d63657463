#include "MergedFileIdentity.h"

#include "Database.h"
#include "install/InstallLayout.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

namespace {

QString lead()
{
    return QLatin1String(InstallLayout::MergedDictionary) + QLatin1Char(':');
}

} // namespace

qint32 MergedFileIdentity::newMark()
{
    qint32 mark = 0;
    while (mark == 0)
        mark = qint32(QRandomGenerator::system()->generate());
    return mark;
}

std::optional<MergedFileIdentity> MergedFileIdentity::stat(const QString &path, qint32 mark)
{
    const QFileInfo file(path);
    // The merge renames its file onto the name: a link there is never the file it wrote.
    if (file.isSymLink() || !file.isFile())
        return std::nullopt;
    return MergedFileIdentity{file.size(), file.lastModified().toMSecsSinceEpoch(), mark};
}

std::optional<MergedFileIdentity> MergedFileIdentity::read(const QString &path)
{
    const std::optional<MergedFileIdentity> file = stat(path, 0);
    if (!file)
        return std::nullopt;
    Database db;
    // Opening reads the header and the schema; the mark is in the header. The file is derived
    // data: a side name beside it that no journal can be is cleared, not taken for damage.
    if (!db.open(path, Database::OpenMode::ReadOnly, Database::SideFiles::Remove))
        return std::nullopt;
    const QVariant mark = db.scalar(QStringLiteral("PRAGMA main.user_version"));
    if (!mark.isValid())
        return std::nullopt;
    return MergedFileIdentity{file->size, file->modifiedMs, qint32(mark.toLongLong())};
}

QString MergedFileIdentity::toText() const
{
    return QStringLiteral("%1 %2 %3 %4").arg(lead()).arg(size).arg(modifiedMs).arg(mark);
}

std::optional<MergedFileIdentity> MergedFileIdentity::fromText(const QString &text)
{
    const QStringList parts = text.simplified().split(QLatin1Char(' '));
    if (parts.size() != 4 || parts[0] != lead())
        return std::nullopt;
    bool sizeOk = false, timeOk = false, markOk = false;
    MergedFileIdentity identity{parts[1].toLongLong(&sizeOk), parts[2].toLongLong(&timeOk), parts[3].toInt(&markOk)};
    if (!sizeOk || !timeOk || !markOk)
        return std::nullopt;
    return identity;
}
