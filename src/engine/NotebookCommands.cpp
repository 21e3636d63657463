/*
 * Ties the notebook's link words to the methods that carry them out, through lambdas that hold
 * references, so the frame, the lookup runner, the notebook and the transfer must live as long as
 * the dispatcher may call them.
 */
#include "NotebookCommands.h"

#include "LinkDispatcher.h"
#include "LookupRunner.h"
#include "Notebook.h"
#include "NotebookTransfer.h"
#include "PageFrame.h"

void registerNotebookCommands(LinkDispatcher &d, PageFrame &frame, LookupRunner &lookups, Notebook &notebook,
                              NotebookTransfer &transfer)
{
    // The key is read when the link is followed, not at registration.
    d.addWord(QStringLiteral("TIANJIASHENGCI"), [&] { notebook.AskAddToNotebook(frame.currentNotebookKey()); });
    d.addWord(QStringLiteral("TIANJIASHENGCIB"), [&] { notebook.AddToNotebook(frame.currentNotebookKey()); });
    d.addWord(QStringLiteral("SHENGCIBEN"), [&] { lookups.run([&] { notebook.ShowNotebook(); }); });
    // The next prefix has a "B" where this one has its "-", so neither begins the other.
    d.addPrefix(QStringLiteral("SHANCHUSHENGCIBEN-"), [&](const QString &key) { notebook.AskDeleteFromNotebook(key); });
    d.addPrefix(QStringLiteral("SHANCHUSHENGCIBENB-"), [&](const QString &key) { notebook.DeleteFromNotebook(key); });
    d.addWord(QStringLiteral("DAOCHUSHENGCIBEN"), [&] { transfer.exportNotebook(); });
    d.addPrefix(QStringLiteral("DAOCHUSHENGCIBEN-"), [&](const QString &token) { transfer.exportConfirmed(token); });
    d.addWord(QStringLiteral("DAORUSHENGCIBEN"), [&] { transfer.importNotebook(); });
}
