/*
 * Holds the objects behind the dictionary program's link commands and registers the words that
 * reach them. A followed link runs a stored lambda, wrapped by the failure guard, which calls one
 * of the objects through the accessors. The lambdas refer to the DictionaryCommands object and its
 * guard, so that object must live as long as the dispatcher may call them. The list template must
 * be set before the kana pad, the help or the appendix page is opened.
 */
#include "DictionaryCommands.h"

#include "outside/AboutBox.h"
#include "install/InstallLayout.h"
#include "pages/LinkDispatcher.h"
#include "pages/PaneHost.h"

using InstallLayout::subFolder;

// `Outside` is a set of references: copying it copies no dialog or printer, and the objects it
// names must outlive this one.
DictionaryCommands::DictionaryCommands(PaneHost &panes, PageFrame &frame, const QString &appFolder,
                                       Outside outside)
    : m_panes(panes)
    , m_outside(outside)
    , m_guard(panes, frame)
    , m_web(outside.urls, outside.boxes, appFolder)
    , m_kanaPad(panes, frame, subFolder(appFolder, InstallLayout::SysFolder))
    , m_readAloud(panes)
    , m_help(panes, frame, subFolder(appFolder, InstallLayout::HelpFolder))
    , m_appendix(frame, subFolder(appFolder, InstallLayout::UiFolder))
    , m_printer(panes, frame, outside.printer)
    , m_saver(panes, frame, outside.dialogs)
    , m_programs(frame, outside.starter, appFolder)
{
}

// Three members fill the same frame, so a template set here reaches all of them.
void DictionaryCommands::setListTemplate(const QString &html)
{
    m_kanaPad.setListTemplate(html);
    m_help.setListTemplate(html);
    m_appendix.setListTemplate(html);
}

void registerDictionaryCommands(LinkDispatcher &d, DictionaryCommands &c)
{
    CommandFailureGuard &guard = c.guard();
    // These helpers live only during registration; what the dispatcher gets is the guarded action,
    // with the generic failure text unless another is given.
    const auto word = [&](const char *name, std::function<void()> action,
                          const QString &failureText = CommandFailureGuard::genericFailureText()) {
        d.addWord(QLatin1String(name), guard.guarded(std::move(action), failureText));
    };
    const auto prefix = [&](const char *name, std::function<void(const QString &)> action,
                            const QString &failureText = CommandFailureGuard::genericFailureText()) {
        d.addPrefix(QLatin1String(name), guard.guarded(std::move(action), failureText));
    };
    // Commands that reach outside the pages (a web page in the browser, a dialog or window,
    // the printer, a file, another program) act only on the program's own sealed links: the
    // header bar, the menus, a confirmation. A link that came with an entry names them in vain.
    const auto sealedWord = [&](const char *name, std::function<void()> action,
                                const QString &failureText = CommandFailureGuard::genericFailureText()) {
        d.addSealedWord(QLatin1String(name), guard.guarded(std::move(action), failureText));
    };

    sealedWord("WEB", [&c] { c.webPages().OpenSupportPage(); });
    sealedWord("WANGLUOZHICHI", [&c] { c.webPages().OpenSupportPage(); });
    sealedWord("UP", [&c] { c.webPages().OpenUpdatePage(); });
    word("LMENUA", [&c] { c.kanaPad().open(); });
    word("LMENUB", [&c] { c.kanaPad().close(); });
    prefix("JM-", [&c](const QString &kana) { c.kanaPad().type(kana); });
    sealedWord("ABOUT", [&c] { c.outside().about.showAbout(); });
    // LANGDU alone reads the selection or the page; the prefix form reads the text it is given.
    word("LANGDU", [&c] { c.readAloud().readSelectionOrPage(); });
    prefix("LANGDU-", [&c](const QString &text) { c.readAloud().readText(text); });
    word("HELP", [&c] { c.helpPages().showHelpIndex(); });
    word("FULU", [&c] { c.appendixPage().show(); });
    word("FUZHI", [&c] { c.panes().copyMainSelection(); });
    sealedWord("DAYIN", [&c] { c.printer().print(); }, PagePrinter::failureText());
    sealedWord("BAOCUN", [&c] { c.saver().save(); }, PageSaver::failureText());
    // The one sealed prefix, so it is registered without a helper; it gives the same failure text
    // as BAOCUN.
    d.addSealedPrefix(QStringLiteral("BAOCUN-"),
                      guard.guarded([&c](const QString &token) { c.saver().saveConfirmed(token); },
                                    PageSaver::failureText()));
    sealedWord("CIKUBIANJIQI", [&c] { c.programs().start(SuitePrograms::Editor); });
    sealedWord("CIKUGUANLIQI", [&c] { c.programs().start(SuitePrograms::Manager); });
    sealedWord("REKALLO", [&c] { c.programs().start(SuitePrograms::Drill); });

    // False hands the link back untaken, as when the page shown is not a help page.
    d.setHelpPageRule([&c, &guard](const QString &url) {
        bool taken = false;
        // A help link that failed has shown its failure page: it is taken all the same.
        if (!guard.run([&] { taken = c.helpPages().followHelpLink(url); }))
            return true;
        return taken;
    });
}
