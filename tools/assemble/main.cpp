// Assembles the installation folder: copies every shipped file of installation/ into the
// build's install folder, converting to GBK the files that the programs read as GBK.
// A file is rewritten only when its bytes change, so repeated builds keep timestamps.
//
//   assemble <source folder> <install folder> <list of GBK patterns>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringEncoder>
#include <QTextStream>
#include <cstdio>

namespace {

// Files of the source folder that describe the build rather than ship.
bool isBuildFile(const QString &relative)
{
    return relative == QLatin1String("CMakeLists.txt") || relative == QLatin1String("README.md")
        || relative == QLatin1String("gbk-files.txt")
        || relative.startsWith(QLatin1String("build-sources/"));
}

struct PatternList {
    QList<QRegularExpression> include;
    QList<QRegularExpression> exclude;

    bool matches(const QString &relative) const
    {
        auto any = [&](const QList<QRegularExpression> &list) {
            for (const auto &re : list)
                if (re.match(relative).hasMatch())
                    return true;
            return false;
        };
        return any(include) && !any(exclude);
    }
};

PatternList readPatterns(const QString &path)
{
    PatternList list;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return list;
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
        (negated ? list.exclude : list.include).append(expression);
    }
    return list;
}

bool writeIfChanged(const QString &path, const QByteArray &bytes)
{
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
        return true;
    existing.close();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    // Unbuffered, so a short write shows in the count instead of committing a cut file.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || out.write(bytes) != bytes.size())
        return false;
    return out.commit();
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
    const PatternList gbk = readPatterns(args.at(3));

    int failures = 0;
    QDirIterator it(source.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = source.relativeFilePath(path);
        if (isBuildFile(relative))
            continue;
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            ++failures;
            continue;
        }
        QByteArray bytes = in.readAll();
        if (gbk.matches(relative)) {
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
