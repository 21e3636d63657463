// Turns Debian's edict (Japanese entries with English glosses standing in for the
// explanations) and kanjidic (one Chinese-to-Japanese entry per pinyin reading of each
// character) into sealed dictionary files made from the template:
//   dictdata_convert <data.yms> <yomira.ini> <edict> <kanjidic> <out folder>
// writes <out folder>/edict.YOMIRA and <out folder>/kanjidic.YOMIRA. Both sources are
// EUC-JP.

#include "Database.h"
#include "dictfile/DictionaryAppender.h"
#include "dictfile/DictionaryFile.h"
#include "dictfile/EntryRecord.h"
#include "install/InstallSettings.h"
#include "Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <cstdio>
#include <functional>

namespace {

// Decodes the whole file at once and hands onLine each non-empty line. A false from onLine ends
// the reading and becomes the result, just like a file that cannot be read, so a callback that
// only wants to skip a line must return true.
bool readEucJpLines(const QString &path, const std::function<bool(const QString &)> &onLine)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    // The decoder is looked up by name, and whether EUC-JP is known depends on how Qt was built,
    // hence the check before use.
    QStringDecoder decoder("EUC-JP");
    if (!decoder.isValid()) {
        std::fprintf(stderr, "this Qt build cannot decode EUC-JP\n");
        return false;
    }
    const QString text = decoder.decode(file.readAll());
    // The split gives views into text, so text must stay a named variable that outlives the loop;
    // each line is copied only when it is handed on.
    for (QStringView line : QStringView(text).split(QLatin1Char('\n')))
        if (!line.isEmpty() && !onLine(line.toString()))
            return false;
    return true;
}

// "漢字 [かな] /(n) gloss/gloss/EntL123/" or "かな /(n) gloss/"
bool edictEntry(const QString &line, EntryRecord &typed)
{
    const qsizetype slash = line.indexOf(QLatin1Char('/'));
    // False here means no entry on this line, not a failure: the caller skips the line and reads
    // on.
    if (slash < 0 || line.startsWith(QStringLiteral("　？？？")))
        return false;
    const QString head = line.left(slash).trimmed();
    const qsizetype open = head.indexOf(QLatin1Char('['));
    if (open >= 0) {
        typed.hanzi = head.left(open).trimmed();
        // For "漢字 [かな] /(n) gloss/" the head is "漢字 [かな]", with the brackets at 3 and 6, so 6 - 3
        // - 1 = 2 characters are taken from position 4: かな.
        typed.jiaming = head.mid(open + 1, head.indexOf(QLatin1Char(']')) - open - 1);
    } else {
        typed.jiaming = head;
    }
    // Skipping empty parts drops the piece after the closing slash, so last() is the EntL mark
    // where there is one.
    QStringList glosses = line.mid(slash + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (!glosses.isEmpty() && glosses.last().startsWith(QStringLiteral("EntL")))
        glosses.removeLast();
    // Only the first gloss is looked at, and it keeps its prefix: "(n) gloss" gives cixing "[1]n"
    // and jieshi "[1.1](n) gloss".
    static const QRegularExpression partOfSpeech(QStringLiteral("^\\(([^)]*)\\)\\s*"));
    if (!glosses.isEmpty()) {
        const QRegularExpressionMatch m = partOfSpeech.match(glosses.first());
        if (m.hasMatch())
            typed.cixing = QStringLiteral("[1]") + m.captured(1);
    }
    for (int i = 0; i < glosses.size(); ++i) {
        QString gloss = glosses[i];
        // Brackets within a gloss become round, so the only square ones in jieshi are the [1.n]
        // marks added below.
        gloss.replace(QLatin1Char('['), QLatin1Char('(')).replace(QLatin1Char(']'), QLatin1Char(')'));
        typed.jieshi += QStringLiteral("[1.%1]").arg(i + 1) + gloss;
    }
    return !typed.jiaming.isEmpty();
}

// "黄 322B U9ec4 ... Yhuang2 Whwang コウ オウ き {yellow}" -> one entry per pinyin reading
QList<EntryRecord> kanjidicEntries(const QString &line)
{
    QList<EntryRecord> entries;
    if (line.startsWith(QLatin1Char('#')))
        return entries;
    const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return entries;
    QStringList pinyin, readings, meanings;
    QString meaning;
    bool inMeaning = false;
    // Part 0 is the character itself.
    for (int i = 1; i < parts.size(); ++i) {
        const QString &p = parts[i];
        // A meaning with spaces was split too: "{yellow" and "ochre}" are joined again until a
        // part ends in a brace. This test comes first, so that a later word of a meaning starting
        // with Y is not taken for pinyin.
        if (inMeaning || p.startsWith(QLatin1Char('{'))) {
            meaning += (meaning.isEmpty() ? QString() : QStringLiteral(" ")) + p;
            inMeaning = !p.endsWith(QLatin1Char('}'));
            if (!inMeaning) {
                meanings.append(meaning.mid(1, meaning.size() - 2));
                meaning.clear();
            }
        } else if (p.startsWith(QLatin1Char('Y'))) {
            pinyin.append(p.mid(1));
        } else if (p.at(0).unicode() >= 0x3040 && p.at(0).unicode() <= 0x30FF) {
            // Parts starting with hiragana or katakana are readings; parts that fit no branch,
            // such as "322B" or "Whwang", are dropped.
            readings.append(p);
        }
    }
    // A character without pinyin gives no entries. The entries of one character differ only in
    // jiaming and yindiao.
    for (const QString &py : std::as_const(pinyin)) {
        EntryRecord typed;
        typed.hanri = true;
        QString syllable = py;
        // Digits at the end are the tone: "huang2" gives jiaming "huang" and yindiao "2"; without
        // digits yindiao stays empty.
        while (!syllable.isEmpty() && syllable.back().isDigit())
            syllable.chop(1);
        typed.jiaming = syllable;
        typed.yindiao = py.mid(syllable.size());
        typed.hanzi = parts.first();
        typed.cixing = QStringLiteral("[1]字");
        typed.jieshi = QStringLiteral("[1.1]") + readings.join(QStringLiteral("、"));
        typed.ziliao = meanings.join(QStringLiteral("; "));
        entries.append(typed);
    }
    return entries;
}

// Builds the dictionary in a ".new" file beside out and swaps it in only after fill, commit and
// close have succeeded, so a failure before that leaves an earlier out as it was. The fill
// callback appends the entries and counts them.
bool convert(const QString &templatePath, const QString &password, const QString &out,
             const std::function<bool(DictionaryAppender &, int &)> &fill)
{
    const QString temporary = out + QStringLiteral(".new");
    // QFile::copy does not overwrite, so a file left by a failed run must go first.
    QFile::remove(temporary);
    if (!QFile::copy(templatePath, temporary)) {
        std::fprintf(stderr, "cannot copy the template\n");
        return false;
    }
    // The copy takes over the template's permissions; a read-only template would otherwise give a
    // file that cannot be written.
    QFile::setPermissions(temporary, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                         | QFile::ReadOther);
    int count = 0;
    {
        // The inner block ends the appender, the transaction and the database before the file is
        // renamed.
        Database db;
        if (!db.open(temporary))
            return false;
        const QString problem = DictionaryFile::CheckDictionary(db, QStringLiteral("main"), password);
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "the template: %s\n", qPrintable(problem));
            return false;
        }
        Transaction transaction(db);
        DictionaryAppender appender(db);
        // The order matters: nothing is committed unless fill succeeds, and the database is closed
        // only after the commit.
        if (!fill(appender, count) || !transaction.commit() || !db.close()) {
            std::fprintf(stderr, "%s\n", qPrintable(db.lastError()));
            return false;
        }
    }
    // QFile::rename does not replace an existing file either.
    QFile::remove(out);
    if (!QFile::rename(temporary, out))
        return false;
    std::printf("%s: %d entries, %lld bytes\n", qPrintable(out), count, QFileInfo(out).size());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        std::fprintf(stderr, "usage: dictdata_convert <data.yms> <yomira.ini> <edict> <kanjidic> <out folder>\n");
        return 2;
    }
    QString error;
    // DictPassword is given the folder that holds the ini file, not the file's own path.
    const QString password =
        InstallSettings::DictPassword(QFileInfo(args[2]).absolutePath(), &error).value_or(QString());
    if (password.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QDir().mkpath(args[5]);
    const QString outFolder = QDir(args[5]).absolutePath() + QLatin1Char('/');

    const bool edictOk = convert(args[1], password, outFolder + QStringLiteral("edict.YOMIRA"),
                                 [&](DictionaryAppender &appender, int &count) {
        return readEucJpLines(args[3], [&](const QString &line) {
            EntryRecord typed;
            if (!edictEntry(line, typed))
                return true;
            ++count;
            return appender.append(DictionaryAppender::storedFromTyped(typed));
        });
    });
    // If edict fails, kanjidic is not tried.
    const bool kanjidicOk = edictOk
        && convert(args[1], password, outFolder + QStringLiteral("kanjidic.YOMIRA"),
                   [&](DictionaryAppender &appender, int &count) {
        return readEucJpLines(args[4], [&](const QString &line) {
            // One line can give several entries, each counted; the first failed append stops the
            // whole conversion.
            for (const EntryRecord &typed : kanjidicEntries(line)) {
                ++count;
                if (!appender.append(DictionaryAppender::storedFromTyped(typed)))
                    return false;
            }
            return true;
        });
    });
    return edictOk && kanjidicOk ? 0 : 1;
}
