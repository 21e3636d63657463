#pragma once

#include "AppendixPage.h"
#include "pages/CommandFailureGuard.h"
#include "HelpPages.h"
#include "KanaPad.h"
#include "MakerWebPages.h"
#include "PagePrinter.h"
#include "PageSaver.h"
#include "ReadAloud.h"
#include "SuitePrograms.h"

#include <QString>

class AboutBox;
class FileDialogs;
class LinkDispatcher;
class MessageBoxes;
class PageFrame;
class PaneHost;
class ProgramStarter;
class TextPrinter;
class UrlOpener;

// The dictionary program's link commands that reach outside the pages or stand beside
// them: the maker's web pages, the kana input pad, the About box, reading aloud, help and
// appendix pages, copy, print, save and starting the other programs of the suite.
class DictionaryCommands
{
public:
    // The outside effects the commands use; the program passes the real ones, tests fakes.
    struct Outside {
        FileDialogs &dialogs;
        TextPrinter &printer;
        ProgramStarter &starter;
        UrlOpener &urls;
        AboutBox &about;
        MessageBoxes &boxes; // says that a web page did not open
    };

    // `appFolder` is the dictionary program's folder, ending in "/".
    DictionaryCommands(PaneHost &panes, PageFrame &frame, const QString &appFolder, Outside outside);

    // The list frame (the index pane's first page with its slot "[@L]"), once captured.
    void setListTemplate(const QString &html);

    PaneHost &panes() { return m_panes; }
    Outside &outside() { return m_outside; }
    CommandFailureGuard &guard() { return m_guard; }
    MakerWebPages &webPages() { return m_web; }
    KanaPad &kanaPad() { return m_kanaPad; }
    ReadAloud &readAloud() { return m_readAloud; }
    HelpPages &helpPages() { return m_help; }
    AppendixPage &appendixPage() { return m_appendix; }
    PagePrinter &printer() { return m_printer; }
    PageSaver &saver() { return m_saver; }
    SuitePrograms &programs() { return m_programs; }

private:
    PaneHost &m_panes;
    Outside m_outside;
    CommandFailureGuard m_guard;
    MakerWebPages m_web;
    KanaPad m_kanaPad;
    ReadAloud m_readAloud;
    HelpPages m_help;
    AppendixPage m_appendix;
    PagePrinter m_printer;
    PageSaver m_saver;
    SuitePrograms m_programs;
};

// Adds the words of these commands to `dispatcher`, each run under the failure guard, and
// sets the help-page rule. No word here begins with another word or prefix the dictionary
// program adds, so where among the other words they stand changes nothing for well-formed
// commands.
void registerDictionaryCommands(LinkDispatcher &dispatcher, DictionaryCommands &commands);
