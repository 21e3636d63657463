// Makes the databases that ship with the installation:
//   mkdict template   <out data.yms>    <yomira.ini>   the empty, sealed dictionary template
//   mkdict notebook   <out NEWWORD.MDB>                the empty notebook
//   mkdict dictionary <data.yms> <source.tsv> <out.YOMIRA> <yomira.ini>
//                                                      a dictionary from a readable table
// Every file is written under a temporary name and renamed into place.
//
// The table is UTF-8, one entry a line, tab-separated, "#" lines are comments:
//   direction (JC or CJ), reading, accent/tone, written form, parts of speech, senses,
//   examples, translations of the examples, categories, extra material
// The texts are as typed; the tool applies the store form.

#include "Database.h"
#include "dictfile/DictionaryAppender.h"
#include "dictfile/DictionaryFile.h"
#include "dictfile/EntryRecord.h"
#include "install/InstallSettings.h"
#include "PasswordSeal.h"
#include "Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

namespace {

// Returns 1 so that a caller can report a problem and end the command in one statement. Exit code
// 2 is kept for a wrong command line.
int failWith(const QString &message)
{
    std::fprintf(stderr, "mkdict: %s\n", qPrintable(message));
    return 1;
}

// The layout of the template. Text lengths are limited where the programs keep short
// texts; the long texts (senses, examples, material) are not limited.
const char *const TemplateSchema =
    "CREATE TABLE zhubiao ("
    " jiaming TEXT CHECK (length(jiaming) <= 255),"
    " yindiao TEXT CHECK (length(yindiao) <= 50),"
    " hanzi TEXT CHECK (length(hanzi) <= 255),"
    " cixing TEXT CHECK (length(cixing) <= 255),"
    " jieshi TEXT,"
    " liju TEXT,"
    " lijujieshi TEXT,"
    " fenlei TEXT CHECK (length(fenlei) <= 255),"
    " ziliao TEXT,"
    " jiamingB TEXT CHECK (length(jiamingB) <= 255),"
    " hanri BOOLEAN DEFAULT 0 CHECK (hanri IN (0, 1)))";

// Looks the password up by the folder that holds iniPath; the file name itself is not passed on. A
// missing password becomes an empty string, which the callers treat as failure, using *error as
// the message.
QString passwordFrom(const QString &iniPath, QString *error)
{
    const std::optional<QString> password =
        InstallSettings::DictPassword(QFileInfo(iniPath).absolutePath(), error);
    return password.value_or(QString());
}

// Last step of each command. The database must be closed by then, because the file is moved as it
// stands. The temporary file lies beside out, so the move stays within one folder. On failure it
// is removed and *error is set.
bool finish(const QString &temporary, const QString &out, QString *error)
{
    QDir().mkpath(QFileInfo(out).absolutePath());
    // On POSIX systems std::rename replaces an existing target in one step, whereas QFile::rename
    // refuses when the target exists.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(out).constData()) != 0) {
        *error = QStringLiteral("cannot write ") + out;
        QFile::remove(temporary);
        return false;
    }
    return true;
}

int makeTemplate(const QString &out, const QString &ini)
{
    QString error;
    const QString password = passwordFrom(ini, &error);
    // Checked before any file is touched, so a missing password leaves the disk unchanged.
    if (password.isEmpty())
        return failWith(error);
    QDir().mkpath(QFileInfo(out).absolutePath());
    const QString temporary = out + QStringLiteral(".new");
    // An earlier run that failed may have left this file behind, and CREATE TABLE would then meet
    // a table that already exists.
    QFile::remove(temporary);
    {
        // The block destroys db before finish() renames the file beneath it.
        Database db;
        // The chain stops at the first step that fails, so lastError() is read straight after it.
        // VACUUM follows the writes, to compact the file they leave.
        if (!db.open(temporary, Database::OpenMode::Create)
            || !db.execute(QString::fromLatin1(TemplateSchema))
            || !PasswordSeal::write(db, password) || !db.execute(QStringLiteral("VACUUM"))
            || !db.close())
            return failWith(db.lastError());
    }
    return finish(temporary, out, &error) ? 0 : failWith(error);
}

int makeNotebook(const QString &out)
{
    QDir().mkpath(QFileInfo(out).absolutePath());
    const QString temporary = out + QStringLiteral(".new");
    QFile::remove(temporary);
    {
        Database db;
        // Unlike the dictionary template, the notebook gets no seal, so this command needs no ini
        // file.
        if (!db.open(temporary, Database::OpenMode::Create)
            || !db.execute(QStringLiteral("CREATE TABLE tnewword (newword TEXT)")) || !db.close())
            return failWith(db.lastError());
    }
    QString error;
    return finish(temporary, out, &error) ? 0 : failWith(error);
}

int makeDictionary(const QString &templatePath, const QString &source, const QString &out,
                   const QString &ini)
{
    QString error;
    const QString password = passwordFrom(ini, &error);
    if (password.isEmpty())
        return failWith(error);
    QFile table(source);
    // Opened before the template is copied, so an unreadable table creates no new file.
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text))
        return failWith(QStringLiteral("cannot read ") + source);
    QDir().mkpath(QFileInfo(out).absolutePath());
    const QString temporary = out + QStringLiteral(".new");
    QFile::remove(temporary);
    // QFile::copy does not overwrite, which is why any old temporary file is removed first.
    if (!QFile::copy(templatePath, temporary))
        return failWith(QStringLiteral("cannot copy the template ") + templatePath);
    // The copy inherits the template's permissions. A read-only template would otherwise give a
    // file that cannot be filled.
    QFile::setPermissions(temporary, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                         | QFile::ReadOther);
    {
        Database db;
        if (!db.open(temporary))
            return failWith(db.lastError());
        // Tests the copy before any row is added; an empty result means no problem was found.
        const QString problem = DictionaryFile::CheckDictionary(db, QStringLiteral("main"), password);
        if (!problem.isEmpty())
            return failWith(QStringLiteral("the template: ") + problem);
        // One transaction spans the whole table. A bad line returns before both commit() and
        // finish(), so an existing out file keeps its contents.
        Transaction transaction(db);
        DictionaryAppender appender(db);
        QTextStream in(&table);
        int lineNo = 0;
        int entries = 0;
        while (!in.atEnd()) {
            const QString line = in.readLine();
            ++lineNo;
            // The "#" must be the very first character. A line of nothing but tabs counts as blank
            // here, not as ten empty cells.
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            // Empty cells are kept, so an entry needs exactly nine tabs even when its last columns
            // are empty; with eight it is refused as "9 cells".
            const QStringList cells = line.split(QLatin1Char('\t'));
            if (cells.size() != 10)
                return failWith(QStringLiteral("%1:%2: %3 cells, 10 expected")
                                    .arg(source).arg(lineNo).arg(cells.size()));
            EntryRecord typed;
            // The match is case-sensitive. JC leaves hanri as EntryRecord initialises it.
            if (cells[0] == QLatin1String("CJ"))
                typed.hanri = true;
            else if (cells[0] != QLatin1String("JC"))
                return failWith(QStringLiteral("%1:%2: direction must be JC or CJ").arg(source).arg(lineNo));
            typed.jiaming = cells[1];
            typed.yindiao = cells[2];
            typed.hanzi = cells[3];
            typed.cixing = cells[4];
            typed.jieshi = cells[5];
            typed.liju = cells[6];
            typed.lijujieshi = cells[7];
            typed.fenlei = cells[8];
            typed.ziliao = cells[9];
            if (typed.jiaming.isEmpty())
                return failWith(QStringLiteral("%1:%2: no reading").arg(source).arg(lineNo));
            // Conversion comes first, so the length limits in the table apply to the stored form,
            // not to the text as typed.
            if (!appender.append(DictionaryAppender::storedFromTyped(typed)))
                return failWith(QStringLiteral("%1:%2: %3").arg(source).arg(lineNo).arg(db.lastError()));
            ++entries;
        }
        // The commit must come first, since VACUUM cannot run inside an open transaction.
        if (!transaction.commit() || !db.execute(QStringLiteral("VACUUM")) || !db.close())
            return failWith(db.lastError());
        std::printf("mkdict: %d entries\n", entries);
    }
    return finish(temporary, out, &error) ? 0 : failWith(error);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // value() gives an empty string when no command was typed, which falls through to the usage
    // text.
    const QString command = args.value(1);
    // The count includes the program name and the command, so 4 means two operands.
    if (command == QLatin1String("template") && args.size() == 4)
        return makeTemplate(args[2], args[3]);
    if (command == QLatin1String("notebook") && args.size() == 3)
        return makeNotebook(args[2]);
    if (command == QLatin1String("dictionary") && args.size() == 6)
        return makeDictionary(args[2], args[3], args[4], args[5]);
    std::fprintf(stderr, "usage: mkdict template <out> <yomira.ini> | notebook <out> |"
                         " dictionary <template> <table.tsv> <out> <yomira.ini>\n");
    return 2;
}
