#include "NotebookCommands.h"

#include "pages/CommandFailureGuard.h"
#include "pages/LinkDispatcher.h"
#include "search/LookupRunner.h"
#include "Notebook.h"
#include "NotebookTransfer.h"
#include "pages/PageFrame.h"

void registerNotebookCommands(LinkDispatcher &d, PageFrame &frame, LookupRunner &lookups,
                              CommandFailureGuard &guard, Notebook &notebook, NotebookTransfer &transfer)
{
    const QString generic = CommandFailureGuard::genericFailureText();
    const QString exportFailed = NotebookTransfer::exportFailureText();
    const QString importFailed = NotebookTransfer::importFailureText();
    // Every word but the page itself changes the notebook or writes a file, or asks to: each
    // acts only on the program's own sealed links, never on one that came with an entry.
    d.addSealedWord(QStringLiteral("TIANJIASHENGCI"),
                    guard.guarded([&] { notebook.AskAddToNotebook(frame.currentNotebookKey()); }, generic));
    d.addSealedWord(QStringLiteral("TIANJIASHENGCIB"),
                    guard.guarded([&] { notebook.AddToNotebook(frame.currentNotebookKey()); }, generic));
    d.addWord(QStringLiteral("SHENGCIBEN"), guard.guarded([&] { lookups.run([&] { notebook.ShowNotebook(); }); }, generic));
    d.addSealedPrefix(QStringLiteral("SHANCHUSHENGCIBEN-"),
                      guard.guarded([&](const QString &key) { notebook.AskDeleteFromNotebook(key); }, generic));
    d.addSealedPrefix(QStringLiteral("SHANCHUSHENGCIBENB-"),
                      guard.guarded([&](const QString &key) { notebook.DeleteFromNotebook(key); }, generic));
    d.addSealedWord(QStringLiteral("DAOCHUSHENGCIBEN"), guard.guarded([&] { transfer.exportNotebook(); }, exportFailed));
    d.addSealedPrefix(QStringLiteral("DAOCHUSHENGCIBEN-"),
                      guard.guarded([&](const QString &token) { transfer.exportConfirmed(token); }, exportFailed));
    d.addSealedWord(QStringLiteral("DAORUSHENGCIBEN"), guard.guarded([&] { transfer.importNotebook(); }, importFailed));
}
