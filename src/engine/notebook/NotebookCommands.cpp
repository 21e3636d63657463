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
    auto word = [&d, &guard](const char *name, std::function<void()> action, const QString &failureText) {
        d.addWord(QLatin1String(name), [&guard, action = std::move(action), failureText] {
            guard.run(action, failureText);
        });
    };
    auto prefix = [&d, &guard](const char *name, std::function<void(const QString &)> action,
                               const QString &failureText) {
        d.addPrefix(QLatin1String(name), [&guard, action = std::move(action), failureText](const QString &argument) {
            guard.run([&] { action(argument); }, failureText);
        });
    };

    word("TIANJIASHENGCI", [&] { notebook.AskAddToNotebook(frame.currentNotebookKey()); }, generic);
    word("TIANJIASHENGCIB", [&] { notebook.AddToNotebook(frame.currentNotebookKey()); }, generic);
    word("SHENGCIBEN", [&] { lookups.run([&] { notebook.ShowNotebook(); }); }, generic);
    prefix("SHANCHUSHENGCIBEN-", [&](const QString &key) { notebook.AskDeleteFromNotebook(key); }, generic);
    prefix("SHANCHUSHENGCIBENB-", [&](const QString &key) { notebook.DeleteFromNotebook(key); }, generic);
    word("DAOCHUSHENGCIBEN", [&] { transfer.exportNotebook(); }, exportFailed);
    prefix("DAOCHUSHENGCIBEN-", [&](const QString &token) { transfer.exportConfirmed(token); }, exportFailed);
    word("DAORUSHENGCIBEN", [&] { transfer.importNotebook(); }, importFailed);
}
