#pragma once

// A notebook for the notebook tests: NEWWORD.MDB with its table in a temporary folder, the
// program's record set over it, string panes, a page frame with simple message and
// confirmation templates, the dispatcher with the notebook's words, and file dialogs that
// answer from a list.

#include "pages/CommandFailureGuard.h"
#include "Database.h"
#include "search/DictionarySearch.h"
#include "FakePanes.h"
#include "NotebookFile.h"
#include "outside/FileDialogs.h"
#include "pages/LinkDispatcher.h"
#include "pages/LinkSeal.h"
#include "search/LookupRunner.h"
#include "notebook/Notebook.h"
#include "notebook/NotebookCommands.h"
#include "notebook/NotebookConnection.h"
#include "notebook/NotebookTransfer.h"
#include "pages/PageFrame.h"
#include "Recordset.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <stdexcept>

namespace NotebookFixture {

// Answers the dialogs in turn; no answer left (or an empty optional) is a cancel.
class ScriptedDialogs : public FileDialogs
{
public:
    std::deque<std::optional<QString>> answers;
    QStringList filters;
    bool failing = false; // the dialog itself fails

    std::optional<QString> saveFileName(const QString &filter) override { return next(filter); }
    std::optional<QString> openFileName(const QString &filter) override { return next(filter); }

private:
    std::optional<QString> next(const QString &filter)
    {
        filters.append(filter);
        if (failing)
            throw std::runtime_error("dialog failed");
        if (answers.empty())
            return std::nullopt;
        std::optional<QString> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

struct Notebook
{
    QTemporaryDir dir;
    NotebookConnection connection; // the program's connection to the notebook
    Database &db = connection.db();
    Recordset &rs = connection.rows();
    Recordset dictRs; // the search only lends its stop request here
    FakePanes panes;
    ScriptedDialogs dialogs;
    std::unique_ptr<PageFrame> frame;
    std::unique_ptr<DictionarySearch> search;
    std::unique_ptr<LookupRunner> lookups;
    std::unique_ptr<CommandFailureGuard> guard;
    std::unique_ptr<::Notebook> notebook;
    std::unique_ptr<NotebookTransfer> transfer;
    std::unique_ptr<LinkDispatcher> dispatcher;

    QString path() const { return dir.filePath(QStringLiteral("data/NEWWORD.MDB")); }

    bool open(const QStringList &keys = {})
    {
        QDir().mkpath(dir.filePath(QStringLiteral("data")));
        QDir().mkpath(dir.filePath(QStringLiteral("sys")));
        writeFile(QStringLiteral("sys/421.sys"), "<M>[@T]|[@NR]</M>");
        writeFile(QStringLiteral("sys/422.sys"), "<Q>[@T]|[@NR]|<a href=\"|[@MSGOK]\">OK</a></Q>");
        if (!makeNotebookFile(path(), keys) || !connection.open(path()))
            return false;
        frame = std::make_unique<PageFrame>(panes, dir.filePath(QStringLiteral("sys/")));
        search = std::make_unique<DictionarySearch>(panes, *frame, dictRs, [](const QString &) { return QString(); });
        lookups = std::make_unique<LookupRunner>(*search);
        guard = std::make_unique<CommandFailureGuard>(panes, *frame);
        notebook = std::make_unique<::Notebook>(panes, *frame, *search, connection);
        notebook->setListTemplate(QStringLiteral("<list>[@L]</list>"));
        notebook->setEventPump([] {});
        transfer = std::make_unique<NotebookTransfer>(*frame, dialogs, *notebook, connection);
        dispatcher = std::make_unique<LinkDispatcher>(*frame);
        registerNotebookCommands(*dispatcher, *frame, *lookups, *guard, *notebook, *transfer);
        return true;
    }

    bool reopen()
    {
        rs.Close();
        return rs.Open(db, QStringLiteral("tnewword"), {QStringLiteral("newword")});
    }

    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }

    // A page of the program's own, as a history step.
    void showPage(const QString &body, int kind = PageFrame::PageKindList)
    {
        frame->showPage(body, kind);
    }

    // A link clicked, its target as the pane hands it over.
    void run(const QString &url)
    {
        QString u = url;
        dispatcher->RunLinkCommand(u);
    }

    // A link of the program's own to `command`, as the header bar and the menus carry it.
    void runOwn(const QString &command) { run(LinkSeal::sealed(command)); }

    // The target of the first link on the shown page whose command begins with `command`,
    // read as the browser reads the attribute (character references decoded).
    QString linkOnPage(const QString &command) const
    {
        const QString &page = panes.main;
        for (qsizetype at = page.indexOf(QStringLiteral("href=\"")); at >= 0;
             at = page.indexOf(QStringLiteral("href=\""), at + 1)) {
            const qsizetype start = at + 6;
            QString target = page.mid(start, page.indexOf(QLatin1Char('"'), start) - start);
            target.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&#39;"), QStringLiteral("'"))
                .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            if (LinkDispatcher::LinkCommand(target).startsWith(command))
                return target;
        }
        return QString();
    }

    // Clicks the OK link of the shown confirmation page.
    void clickOk() { run(linkOnPage(QString())); }

    QStringList storedKeys() const { return keysOf(path()); }
};

} // namespace NotebookFixture
