#pragma once

// A small dictionary for the search and entry tests: a `zhubiao` table in a temporary
// SQLite file, its record set in the dictionary program's order, string panes, a page frame
// and simple templates whose parts can be told apart in the finished HTML.

#include "Database.h"
#include "DictionaryAppender.h"
#include "DictionarySearch.h"
#include "EntryRecord.h"
#include "EntryView.h"
#include "FakePanes.h"
#include "PageFrame.h"
#include "Recordset.h"
#include "Transaction.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace SearchFixture {

// A record as typed in the editor: converted to store form, `jiamingB` from the reading.
inline EntryRecord typed(const QString &reading, const QString &written, const QString &jieshi = {},
                         bool hanri = false)
{
    EntryRecord e;
    e.jiaming = reading;
    e.hanzi = written;
    e.jieshi = jieshi;
    e.hanri = hanri;
    return DictionaryAppender::storedFromTyped(e);
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

struct Dictionary
{
    QTemporaryDir dir;
    Database db;
    Recordset dictRs;
    FakePanes panes;
    std::unique_ptr<PageFrame> frame;
    QMap<QString, QString> settings{{QStringLiteral("JSMS"), QStringLiteral("0")},
                                    {QStringLiteral("FYJS"), QStringLiteral("TRUE")}};
    std::unique_ptr<DictionarySearch> search;
    std::unique_ptr<EntryView> view;

    QString sysFolder() const { return dir.path() + QStringLiteral("/sys/"); }

    // Records as stored, in any order; the record set sorts them.
    bool open(const QList<EntryRecord> &records)
    {
        if (!dir.isValid() || !db.open(dir.path() + QStringLiteral("/dict.ymr"), Database::OpenMode::Create))
            return false;
        if (!db.execute(QStringLiteral(
                "CREATE TABLE zhubiao (jiaming TEXT, yindiao TEXT, hanzi TEXT, cixing TEXT, jieshi TEXT,"
                " liju TEXT, lijujieshi TEXT, fenlei TEXT, ziliao TEXT, jiamingB TEXT, hanri INTEGER)")))
            return false;
        {
            Transaction transaction(db);
            DictionaryAppender appender(db);
            for (const EntryRecord &r : records)
                if (!appender.append(r))
                    return false;
            if (!transaction.commit())
                return false;
        }
        if (!dictRs.Open(db, QStringLiteral("zhubiao"), {QStringLiteral("jiamingB"), QStringLiteral("hanzi")}))
            return false;
        writeTemplates();
        frame = std::make_unique<PageFrame>(panes, sysFolder());
        search = std::make_unique<DictionarySearch>(panes, *frame, dictRs,
                                                    [this](const QString &key) { return settings.value(key); });
        search->setListTemplate(QStringLiteral("[@L]"));
        search->setEventPump([](int) {});
        view = std::make_unique<EntryView>(panes, *frame, dictRs, sysFolder());
        view->setEntryTemplate(QStringLiteral("<entry>[@TXT]</entry>"));
        return true;
    }

    void writeTemplates()
    {
        const QString sys = sysFolder();
        QDir().mkpath(sys);
        const QList<QPair<const char *, const char *>> files = {
            {"401.sys", "<H>[@jiaming]|[@yindiao]|[@hanzi]|[LANGDUNEIRONG]</H>"},
            {"402.sys", "<H>[@jiaming]|[@hanzi]</H>"},
            {"403.sys", "<C>[@fenlei]</C>"},
            {"404.sys", "<P0>[@cixing]</P0>"},
            {"405.sys", "<P1>[@cixing]</P1>"},
            {"406.sys", "<S0>[@jieshi]</S0>"},
            {"407.sys", "<S1>[@jieshi]</S1>"},
            {"408.sys", "<E0>[@liju]</E0>"},
            {"409.sys", "<E1>[@liju]</E1>"},
            {"410.sys", "<N/>"},
            {"411.sys", "<T1>[@lijujieshi]</T1>"},
            {"412.sys", "<T0>[@lijujieshi]</T0>"},
            {"421.sys", "<M>[@T]|[@NR]</M>"},
        };
        for (const auto &file : files)
            writeFile(sys + QLatin1String(file.first), QByteArray(file.second));
    }

    QString run(const QString &query)
    {
        QString q = query;
        search->SearchDictionary(q);
        return panes.main;
    }
};

// The entry keys of a list page's rows, in page order.
inline QStringList rowKeys(const QString &page)
{
    QStringList keys;
    static const QRegularExpression link(QStringLiteral("href=\"\\|RIHAN-([^\"|]*)"));
    for (auto it = link.globalMatch(page); it.hasNext();)
        keys.append(it.next().captured(1));
    return keys;
}

// The rows of each group of a list page, "key,key|key|..." (sections between rules, the
// title section left out); "[空]" stands for an empty group.
inline QString groupsOf(const QString &page)
{
    QStringList sections = page.split(QStringLiteral("<hr noshade size=1 color=#C0C0C0>"));
    sections.removeFirst();
    QStringList groups;
    for (const QString &section : sections)
        groups.append(section.contains(QStringLiteral("[空]")) ? QStringLiteral("[空]")
                                                                : rowKeys(section).join(QLatin1Char(',')));
    return groups.join(QLatin1Char('|'));
}

} // namespace SearchFixture
