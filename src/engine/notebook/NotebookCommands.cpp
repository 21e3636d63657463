#include "NotebookCommands.h"

#include "pages/CommandFailureGuard.h"
#include "pages/LinkDispatcher.h"
#include "search/LookupRunner.h"
#include "Notebook.h"
#include "NotebookTransfer.h"
#include "pages/PageFrame.h"

namespace {

// A command that uses the notebook's file runs as one lookup, under the guard: the wait for
// another program's lock lets window events run, and a command or lookup asked for meanwhile
// runs after this one, never in the middle of it.
void runAlone(LookupRunner &lookups, CommandFailureGuard &guard, std::function<void()> command,
              const QString &failureText)
{
    lookups.run(guard.guarded(std::move(command), failureText));
}

} // namespace

void registerNotebookCommands(LinkDispatcher &d, PageFrame &frame, LookupRunner &lookups,
                              CommandFailureGuard &guard, Notebook &notebook, NotebookTransfer &transfer)
{
    const QString generic = CommandFailureGuard::genericFailureText();
    const QString exportFailed = NotebookTransfer::exportFailureText();
    const QString importFailed = NotebookTransfer::importFailureText();
    // Every word but the page itself changes the notebook or writes a file, or asks to: each
    // acts only on the program's own sealed links, never on one that came with an entry. The
    // add commands take the key of the entry shown when the link is followed.
    d.addSealedWord(QStringLiteral("TIANJIASHENGCI"), [&, generic] {
        runAlone(lookups, guard, [&, key = frame.currentNotebookKey()] { notebook.AskAddToNotebook(key); }, generic);
    });
    d.addSealedWord(QStringLiteral("TIANJIASHENGCIB"), [&, generic] {
        runAlone(lookups, guard, [&, key = frame.currentNotebookKey()] { notebook.AddToNotebook(key); }, generic);
    });
    d.addWord(QStringLiteral("SHENGCIBEN"),
              [&, generic] { runAlone(lookups, guard, [&] { notebook.ShowNotebook(); }, generic); });
    d.addSealedPrefix(QStringLiteral("SHANCHUSHENGCIBEN-"),
                      guard.guarded([&](const QString &key) { notebook.AskDeleteFromNotebook(key); }, generic));
    d.addSealedPrefix(QStringLiteral("SHANCHUSHENGCIBENB-"), [&, generic](const QString &key) {
        runAlone(lookups, guard, [&, key] { notebook.DeleteFromNotebook(key); }, generic);
    });
    d.addSealedWord(QStringLiteral("DAOCHUSHENGCIBEN"), [&, exportFailed] {
        runAlone(lookups, guard, [&] { transfer.exportNotebook(); }, exportFailed);
    });
    d.addSealedPrefix(QStringLiteral("DAOCHUSHENGCIBEN-"), [&, exportFailed](const QString &token) {
        runAlone(lookups, guard, [&, token] { transfer.exportConfirmed(token); }, exportFailed);
    });
    d.addSealedWord(QStringLiteral("DAORUSHENGCIBEN"), [&, importFailed] {
        runAlone(lookups, guard, [&] { transfer.importNotebook(); }, importFailed);
    });
}
