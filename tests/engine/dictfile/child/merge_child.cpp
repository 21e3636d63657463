// The child of the kill tests: the start-up merge of an installation folder, or a write into
// a dictionary file, in a process of its own, so that a test can kill it for real. It stops
// itself at the point it is given (it writes "stopped" on its standard output, then sends
// itself SIGSTOP), and the test kills it there: the moment is the same however loaded the
// machine is.
//
//   merge_child merge <installation folder> [made | appending]
//       The merge, with the password of the built installation. "made": at the first write
//       into the merge's temporary file; "appending": at a write that makes that file more
//       than 1 MiB longer than the template (the rows of a large file reaching the disk).
//       Without a point it writes how the merge ended (the outcome's kind, then its error).
//   merge_child probe
//       Ends with 0 when it can read what a merge needs of the built installation (a test
//       that runs it as another user asks this first).
//   merge_child write <dictionary file>
//       A transaction deleting every row, stopped once its pages have reached the file and
//       its journal is beside it: killed there, it leaves a hot journal, as a program killed
//       while writing does.
//
// The points are watched in SQLite's file system inside this child only: nothing of them is
// in the programs.

#include "../../fixtures/WatchedVfs.h"
#include "Database.h"
#include "dictfile/DictionaryMerge.h"
#include "install/InstallSettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <csignal>
#include <cstdio>
#include <sqlite3.h>

namespace {

void stopHere()
{
    std::printf("stopped\n");
    std::fflush(stdout);
    std::raise(SIGSTOP);
}

std::optional<QString> password()
{
    return InstallSettings::DictPassword(QStringLiteral(YOMIRA_INSTALL_DIR "/"));
}

int merge(const QString &root, const QString &point)
{
    const auto password = ::password();
    if (!password)
        return 2;
    const MergeFolders folders = MergeFolders::fromInstallRoot(root);
    const QByteArray temporary = QFile::encodeName(QFileInfo(folders.targetPath).absoluteFilePath())
        + QByteArrayLiteral(".merging");
    const qint64 appendingFrom = QFileInfo(folders.templatePath).size() + 1024 * 1024;
    std::optional<WatchedVfs> watch;
    if (!point.isEmpty()) {
        if (point != QLatin1String("made") && point != QLatin1String("appending"))
            return 2;
        const bool made = point == QLatin1String("made");
        watch.emplace(QFileInfo(folders.targetPath).absolutePath(), [=](const QByteArray &file, qint64 end) {
            if (file == temporary && (made || end > appendingFrom))
                stopHere();
            return SQLITE_OK;
        });
    }
    const MergeOutcome outcome = MergeUserDictionaries(folders, *password);
    std::printf("%d\n%s\n", int(outcome.kind), outcome.error.toUtf8().constData());
    return outcome.kind == MergeOutcome::Rebuilt || outcome.kind == MergeOutcome::Unchanged ? 0 : 1;
}

int write(const QString &path)
{
    Database db;
    // A cache of a few pages spills into the file at once: the journal is written and synced
    // first, as in any transaction larger than the cache.
    if (!db.open(path) || !db.execute(QStringLiteral("PRAGMA journal_mode = DELETE"))
        || !db.execute(QStringLiteral("PRAGMA cache_size = 2")) || !db.execute(QStringLiteral("BEGIN"))
        || !db.execute(QStringLiteral("DELETE FROM zhubiao")))
        return 2;
    stopHere();
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() >= 3 && arguments[1] == QLatin1String("merge") && arguments.size() <= 4)
        return merge(arguments[2], arguments.value(3));
    if (arguments.size() == 2 && arguments[1] == QLatin1String("probe"))
        return password() ? 0 : 2;
    if (arguments.size() == 3 && arguments[1] == QLatin1String("write"))
        return write(arguments[2]);
    return 2;
}
