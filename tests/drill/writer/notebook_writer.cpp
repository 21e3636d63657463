// The second writer of the two-writer notebook test: the drill's notebook of the installation
// folder given as the first argument, adding and removing the words of a small pool at random
// (seed: second argument, number of changes: third) while the test process changes the same
// file. Prints the number of changes made, of those that found the word already as they would
// leave it, and of those that gave up waiting for the other writer; fails on any other failure.

#include "DrillNotebook.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const QString installRoot = QString::fromLocal8Bit(argv[1]);
    QRandomGenerator random(quint32(QByteArray(argv[2]).toUInt()));
    const int changes = QByteArray(argv[3]).toInt();
    const QStringList pool{QStringLiteral("报纸%|RH"), QStringLiteral("茶%|RH"), QStringLiteral("吃%|RH"),
                           QStringLiteral("爸爸%|RH"), QStringLiteral("妈妈%|RH"), QStringLiteral("书%|RH")};
    DrillNotebook notebook;
    if (!notebook.open(installRoot))
        return 3;
    int done = 0;
    int unchanged = 0;
    int busy = 0;
    for (int i = 0; i < changes; ++i) {
        const QString &key = pool.at(int(random.bounded(quint32(pool.size()))));
        const DrillNotebook::Change change = random.bounded(2) ? notebook.add(key) : notebook.remove(key);
        if (change == DrillNotebook::Change::Failed) {
            // Waiting for the other writer longer than the lock wait allows changes nothing
            // and is said so; any other failure is one.
            if (notebook.failure().contains(QStringLiteral("正被另一个程序使用"))) {
                ++busy;
                continue;
            }
            std::fprintf(stderr, "%s\n", qPrintable(notebook.failure()));
            return 1;
        }
        ++(change == DrillNotebook::Change::Done ? done : unchanged);
    }
    std::printf("%d %d %d\n", done, unchanged, busy);
    return 0;
}
