// Assembles the installation folder: copies every shipped file of installation/ into the
// build's install folder, converting to GBK the files that the programs read as GBK.
// A file is rewritten only when its bytes change, so repeated builds keep timestamps.
//
//   assemble <source folder> <install folder> <list of GBK patterns>

#include "InstallManifest.h"
#include "text/TextFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringEncoder>
#include <cstdio>

namespace {

bool writeIfChanged(const QString &path, const QByteArray &bytes)
{
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
        return true;
    existing.close();
    QDir().mkpath(QFileInfo(path).absolutePath());
    return WriteFileAtomically(path, bytes);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: assemble <source> <install> <gbk pattern list>\n");
        return 2;
    }
    const QDir source(args.at(1));
    const QString target = args.at(2);
    const InstallManifest manifest(args.at(3));

    int failures = 0;
    for (const QString &folder : InstallManifest::requiredFolders())
        if (!QDir().mkpath(target + QLatin1Char('/') + folder))
            ++failures;

    QDirIterator it(source.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = source.relativeFilePath(path);
        if (InstallManifest::isBuildFile(relative))
            continue;
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            ++failures;
            continue;
        }
        QByteArray bytes = in.readAll();
        if (manifest.isGbk(relative)) {
            QStringEncoder encoder("GBK");
            if (!encoder.isValid()) {
                std::fprintf(stderr, "this Qt build has no GBK encoder\n");
                return 1;
            }
            const QString text = QString::fromUtf8(bytes);
            bytes = encoder.encode(text);
            if (encoder.hasError() || text.contains(QChar::ReplacementCharacter)) {
                std::fprintf(stderr, "%s: not UTF-8, or holds a character GBK cannot hold\n",
                             qPrintable(relative));
                ++failures;
                continue;
            }
        }
        if (!writeIfChanged(target + QLatin1Char('/') + relative, bytes)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(relative));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
