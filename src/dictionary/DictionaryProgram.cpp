/*
 * Holds the dictionary's window, databases, search, pages and link commands together, and serves
 * the menus as their CommandHost. The start-up steps depend on each other: makeWindow() comes
 * before buildEngine(), which comes before captureTemplates(), and the templates must be handed
 * out before renderFirstScreen() draws. A clicked link passes through the dictionary gate to the
 * router, and a command goes on through the guard to the dispatcher. Typed searches and quick
 * matches go through the gate to the lookup runner. A shared request counter lets a newer user
 * action cancel a waiting quick match.
 */
#include "DictionaryProgram.h"

#include "AboutWindow.h"
#include "lists/AppendixList.h"
#include "text/CharacterForms.h"
#include "CommandWindow.h"
#include "DesktopUrlOpener.h"
#include "DictionaryStart.h"
#include "DetachedProgramStarter.h"
#include "commands/DictionaryCommands.h"
#include "commands/MakerWebPages.h"
#include "MiniWindow.h"
#include "notebook/Notebook.h"
#include "notebook/NotebookCommands.h"
#include "notebook/NotebookTransfer.h"
#include "QtFileDialogs.h"
#include "QtMessageBoxes.h"
#include "QtTextPrinter.h"
#include "entry/QuickMatch.h"
#include "search/DictionarySearch.h"
#include "entry/EntryView.h"
#include "pages/LinkDispatcher.h"
#include "pages/LinkSeal.h"
#include "search/LookupRunner.h"
#include "PaneLinkRouter.h"
#include "HtmlPane.h"
#include "lists/IndexPages.h"
#include "install/InstallLayout.h"
#include "MainWindow.h"
#include "pages/PageFrame.h"
#include "PictureFile.h"
#include "Skin.h"
#include "WindowToFront.h"
#include "SpeechEngine.h"
#include "text/TextFiles.h"

#include <QCoreApplication>

using namespace InstallLayout;

namespace {

const QString AboutTitle = QStringLiteral("关于 Yomira");
const QString AboutText = QStringLiteral("<h3>Yomira 日汉·汉日词典</h3>"
                                         "<p>为学习日语的中文用户编写的词典：查词、索引、生词本、朗读。</p>");

} // namespace

// DictionaryStart receives this object before the body below runs, when the folder may still lack
// its closing separator. The body makes "/opt/dict" into "/opt/dict/", so that folder and file
// names can simply be appended.
DictionaryProgram::DictionaryProgram(const QString &appFolder, std::unique_ptr<SpeechEngine> speech)
    : m_appFolder(appFolder)
    , m_settings(QLatin1String(SettingsStore::DictionaryApplication))
    , m_speech(std::move(speech))
    , m_start(std::make_unique<DictionaryStart>(*this))
{
    if (!m_appFolder.endsWith(QLatin1Char(PathSep)))
        m_appFolder += QLatin1Char(PathSep);
}

DictionaryProgram::~DictionaryProgram()
{
    // A load still running uses the databases and the quick-match table.
    m_start.reset();
}

QString DictionaryProgram::sysFile(const QString &name) const
{
    return subFolder(m_appFolder, SysFolder) + name;
}

bool DictionaryProgram::start()
{
    return m_start->run();
}

QString DictionaryProgram::error() const
{
    return m_start->error();
}

void DictionaryProgram::setPageTimeout(int milliseconds)
{
    m_start->setPageTimeout(milliseconds);
}

void DictionaryProgram::setBeforeDictionaryOpens(std::function<void()> hook)
{
    m_start->setBeforeDictionaryOpens(std::move(hook));
}

QString DictionaryProgram::lastMergePicture() const
{
    return m_start->lastMergePicture();
}

QString DictionaryProgram::makeWindow()
{
    m_window = std::make_unique<MainWindow>();
    m_frame = std::make_unique<PageFrame>(*m_window, subFolder(m_appFolder, SysFolder));
    // Stays false until renderFirstScreen() has drawn the index. Until then a link click does not
    // cancel a quick match, and the router is told that the panes are not ready.
    m_panesReady = false;
    connect(m_window.get(), &MainWindow::closeRequested, this, &DictionaryProgram::onCloseRequested);
    connect(m_window.get(), &MainWindow::speakRequested, this,
            [this](const QString &text) { m_speech->speak(text); });
    return m_window->loadPages(subFolder(m_appFolder, UiFolder));
}

void DictionaryProgram::attachSkin()
{
    // A missing skin picture leaves that part of the skin plain; start-up goes on.
    const QString skinFolder = subFolder(m_appFolder, UiFolder) + QStringLiteral("skin/");
    Skin::attach(m_window.get(),
                 SkinConfiguration::darkMetal(m_window->font(), readPicture(skinFolder + QStringLiteral("001.bmp")),
                                              readPicture(skinFolder + QStringLiteral("002.bmp"))));
    // A null image is skipped, so the window keeps the icon it had.
    const QImage iconImage = readPicture(subFolder(m_appFolder, UiFolder) + QStringLiteral("yomira.png"));
    if (!iconImage.isNull())
        m_window->setWindowIcon(QIcon(QPixmap::fromImage(iconImage)));
}

// Takes the page bodies as templates while they still hold their markers, so it has to run before
// a list or an entry is drawn over them. The engine objects must exist, as they receive the
// templates at the end. On failure none of them is given a template.
bool DictionaryProgram::captureTemplates(QString *error)
{
    const QString header = m_window->framePane()->bodyHtml();
    m_listTemplate = m_window->indexPane()->bodyHtml();
    m_entryTemplate = m_window->mainPane()->bodyHtml();
    const QString ui = subFolder(m_appFolder, UiFolder);
    // The error text doubles as the result, so the caller must pass in an empty string: text left
    // from earlier would count as a failure. The checks are chained, so the first problem found is
    // the one reported.
    if (header.isEmpty())
        *error = QStringLiteral("页面 %1indexc.htm 是空的。").arg(ui);
    else if (!m_listTemplate.contains(QLatin1String("[@L]")))
        *error = QStringLiteral("页面 %1indexa.htm 缺少列表位置“[@L]”。").arg(ui);
    else if (!m_entryTemplate.contains(QLatin1String("[@TXT]")))
        *error = QStringLiteral("页面 %1 缺少词条位置“[@TXT]”。").arg(ui + QLatin1String(EntryPage));
    if (!error->isEmpty())
        return false;
    m_frame->setHeaderTemplate(header);
    m_index->setListTemplate(m_listTemplate);
    m_search->setListTemplate(m_listTemplate);
    m_entry->setEntryTemplate(m_entryTemplate);
    m_commands->setListTemplate(m_listTemplate);
    m_appendix->setListTemplate(m_listTemplate);
    m_notebook->setListTemplate(m_listTemplate);
    m_quickMatch->setEntryTemplate(m_entryTemplate);
    return true;
}

// Loading the command window calls back into this object for settings, the header and the
// quick-match timer, so the window, the frame and the rest of the engine have to be in place. The
// menu handlers use m_commandWindow, which is why it is created first.
void DictionaryProgram::loadCommandWindow()
{
    m_commandWindow = std::make_unique<CommandWindow>(*this);
    m_window->setContextMenus([this] { m_commandWindow->ContentMenu(); },
                              [this] { m_commandWindow->ContentMenuR(); });
    m_commandWindow->load();
}

void DictionaryProgram::renderFirstScreen()
{
    m_index->ShowIndexPage(IndexPages::IndexGeneral, QString());
    // From here on link clicks are routed as on a ready page; the index has its first content and
    // the templates are no longer needed from the panes.
    m_panesReady = true;
    m_frame->SetHeaderBar(QString(), QStringLiteral("就绪"), QString(), QString(),
                          ReadTemplateFile(sysFile(PageFrame::fragmentFileName(PageFrame::PageKindList))), 0);
    showHomePage();
}

void DictionaryProgram::showHomePage()
{
    m_frame->showPage(ReadTemplateFile(subFolder(m_appFolder, UiFolder) + QStringLiteral("home.htm")),
                      PageFrame::PageKindList);
}

// The order follows the references: the search is made before the runner, the appendix and the
// notebook that use it, the entry view before the quick match, and the dialogs before the
// commands. Link commands are registered once all the objects they call exist.
void DictionaryProgram::buildEngine()
{
    Recordset &dictRs = m_databases.dictRs();
    m_search = std::make_unique<DictionarySearch>(
        *m_window, *m_frame, dictRs, [this](const QString &key) { return m_settings.value(key); });
    m_lookups = std::make_unique<LookupRunner>(*m_search);
    m_index = std::make_unique<IndexPages>(*m_window, *m_frame, dictRs, subFolder(m_appFolder, SysFolder));
    m_index->setLookupRunner(*m_lookups);
    m_appendix = std::make_unique<AppendixList>(*m_window, *m_frame, dictRs, *m_search);
    m_appendix->setLookupRunner(*m_lookups);
    m_entry = std::make_unique<EntryView>(*m_window, *m_frame, dictRs, subFolder(m_appFolder, SysFolder));
    m_dispatcher = std::make_unique<LinkDispatcher>(*m_frame);

    m_fileDialogs = std::make_unique<QtFileDialogs>(m_window.get());
    m_printer = std::make_unique<QtTextPrinter>(m_window.get());
    m_starter = std::make_unique<DetachedProgramStarter>();
    // Openers and message boxes handed in through useWebOutside() are kept; the desktop ones are
    // made where none was given.
    if (!m_urls)
        m_urls = std::make_unique<DesktopUrlOpener>();
    if (!m_boxes)
        m_boxes = std::make_unique<QtMessageBoxes>(m_window.get());
    m_about = std::make_unique<AboutWindow>(AboutTitle, AboutText, m_window.get());
    m_commands = std::make_unique<DictionaryCommands>(
        *m_window, *m_frame, m_appFolder,
        DictionaryCommands::Outside{*m_fileDialogs, *m_printer, *m_starter, *m_urls, *m_about, *m_boxes});
    m_notebook = std::make_unique<Notebook>(*m_window, *m_frame, *m_search, m_databases.notebook());
    m_transfer = std::make_unique<NotebookTransfer>(*m_frame, *m_fileDialogs, *m_notebook, m_databases.notebook());
    m_quickMatch = std::make_unique<QuickMatch>(*m_frame, *m_entry, dictRs, subFolder(m_appFolder, SysFolder));
    m_search->setExactMatchIndex(m_quickMatch->index());
    connect(m_window.get(), &MainWindow::quickMatchRequested, this, [this](const QString &text) {
        // The counter is remembered when the match is requested. If it is 4 then and a click
        // raises it to 5 while the match waits for its turn, 4 no longer equals 5 and the match
        // does nothing.
        const quint64 askedAfter = m_lookupRequests;
        runLookup([this, text, askedAfter] {
            // Dropped when the user asked for a lookup while this one waited.
            if (askedAfter == m_lookupRequests)
                m_quickMatch->match(text);
        });
    });
    addLinkCommands();

    using Pane = PaneLinkRouter::Pane;
    // The handlers are filled in by position, so their order must follow the fields of
    // PaneLinkRouter::Handlers.
    m_router = std::make_unique<PaneLinkRouter>(PaneLinkRouter::Handlers{
        [this](QString &url) { RunLinkCommand(url); },
        [this] { searchTypedText(); },
        [this] { showHomePage(); },
        [this] { m_frame->goBack(); },
        [this] { m_frame->goForward(); },
        [this] { m_window->refocusSearchBoxLater(); },
        [this](const QString &menu, QPoint offset, const QRect &keyedLink) {
            // The command window is made in a later step than the router, so a menu link clicked
            // before that opens nothing.
            if (m_commandWindow)
                m_commandWindow->showPopup(menu, m_window->menuPlace(offset, keyedLink));
        },
    });
    // Builds the click handler of one pane. The quick match is cancelled at once, outside the
    // gate, so one that is waiting loses its turn even if this click has to wait too. The ready
    // state is also taken at the click, so the routing does not depend on when the gate runs it.
    const auto route = [this](Pane pane) {
        return [this, pane](const QString &href, const QRect &keyedAt) {
            if (m_panesReady)
                cancelQuickMatch();
            const bool panesReady = m_panesReady;
            m_dictionaryGate.run(
                [this, pane, href, panesReady, keyedAt] { m_router->route(pane, href, panesReady, keyedAt); });
        };
    };
    connect(m_window.get(), &MainWindow::frameLinkClicked, this, route(Pane::Frame));
    connect(m_window.get(), &MainWindow::indexLinkClicked, this, route(Pane::Index));
    connect(m_window.get(), &MainWindow::mainLinkClicked, this, route(Pane::Main));
    connect(m_window.get(), &MainWindow::toolbarLinkClicked, this, route(Pane::Toolbar));
    connect(m_window.get(), &MainWindow::enterPressed, this, &DictionaryProgram::searchTypedText);
    // Escape sets the abort flag directly, without the gate or the runner, so that it does not
    // have to wait behind the search it is meant to stop.
    connect(m_window.get(), &MainWindow::escapePressed, this, [this] { m_search->setAbortSearch(true); });
}

// Registers the words and prefixes that links may carry. Entry commands go straight to the lookup
// runner because RunLinkCommand() is reached from inside the gate, both from the router and from
// runLinkCommand().
void DictionaryProgram::addLinkCommands()
{
    LinkDispatcher &d = *m_dispatcher;
    // The commands that need no entry or list: web pages, kana pad, About, reading aloud, help,
    // copying, printing, saving and starting the suite's other programs.
    registerDictionaryCommands(d, *m_commands);
    registerIndexCommands(d, *m_index);
    d.addWord(QStringLiteral("CANCEL"), [this] { m_search->setAbortSearch(true); });
    d.addPrefix(QStringLiteral("RIHAN-"), [this](const QString &argument) {
        // Splits the key from an optional highlight. For "12|KEY-abc" the mark is found at 2, so
        // the key is "12", and the highlight starts at 2 + 5, past the five characters of the
        // mark, giving "abc". Without the mark the whole argument is the key and the highlight is
        // empty.
        const qsizetype keyMark = argument.indexOf(QLatin1String("|KEY-"));
        const QString key = keyMark < 0 ? argument : argument.left(keyMark);
        const QString highlight = keyMark < 0 ? QString() : argument.mid(keyMark + 5);
        m_lookups->run([this, key, highlight] { m_entry->ShowEntry(key, highlight, EntryView::ByKey); });
    });
    d.addWord(QStringLiteral("JSA"), [this] { searchTypedText(); });
    registerAppendixCommands(d, *m_appendix);
    // Previous and Next pass an empty key and highlight; the mode alone says which entry is
    // wanted.
    d.addWord(QStringLiteral("SHANGYICI"), [this] {
        m_lookups->run([this] { m_entry->ShowEntry(QString(), QString(), EntryView::Previous); });
    });
    d.addWord(QStringLiteral("XIAYICI"), [this] {
        m_lookups->run([this] { m_entry->ShowEntry(QString(), QString(), EntryView::Next); });
    });
    registerNotebookCommands(d, *m_frame, *m_lookups, m_commands->guard(), *m_notebook, *m_transfer);
}

// Cancels first, so that a quick match still waiting cannot replace the page this command is about
// to show.
void DictionaryProgram::RunLinkCommand(QString &url)
{
    cancelQuickMatch();
    // A command that fails hides the progress bar and says so on a message page.
    m_commands->guard().run([&] { m_dispatcher->RunLinkCommand(url); });
}

// Raising the counter makes quick matches that are already waiting drop out when their turn comes;
// the window is told as well, for a match it has not requested yet. The window may not exist
// during early start-up.
void DictionaryProgram::cancelQuickMatch()
{
    ++m_lookupRequests;
    if (m_window)
        m_window->cancelQuickMatch();
}

// The box's text arrives through a callback, and the lookup is handed on from there. Cancelling
// comes before the fetch, so a quick match requested earlier is already outdated while the text is
// on its way.
void DictionaryProgram::searchTypedText()
{
    cancelQuickMatch();
    m_window->fetchSearchBoxText([this](const QString &typed) {
        runLookup([this, typed] {
            // The captured text is const inside the lambda, so the search is given a copy it may
            // change.
            QString query = typed;
            m_search->SearchDictionary(query);
        });
    });
}

// The window is hidden after the tray icon is up, so the user keeps a way back to it. Before the
// command window exists there is no icon to show, and the window is minimized as well.
void DictionaryProgram::onCloseRequested()
{
    // Without a tray to hide into, the window is minimised instead.
    if (m_commandWindow && m_commandWindow->hideMainWindowToTray(m_window->windowIcon()))
        m_window->hide();
    else
        m_window->showMinimized();
}

QString DictionaryProgram::setting(const QString &key) const
{
    return m_settings.value(key);
}

void DictionaryProgram::setSetting(const QString &key, const QString &value)
{
    m_settings.setValue(key, value);
}

void DictionaryProgram::setHeaderSearchMode(const QString &caption)
{
    m_frame->SetHeaderBar(QString(), QString(), caption, QStringLiteral("-"), QString(), 0);
}

void DictionaryProgram::setQuickMatchRunning(bool on)
{
    m_window->setQuickMatchRunning(on);
}

void DictionaryProgram::runLinkCommand(const QString &linkText)
{
    // The menus' commands are the program's own: they carry its seal as its pages' links do.
    m_dictionaryGate.run([this, linkText] {
        // A local string is needed because RunLinkCommand() takes a reference it may change.
        // Sealing is the last step, applied to the finished link.
        QString url = LinkSeal::sealed(LinkDispatcher::LinkCommand(linkText));
        RunLinkCommand(url);
    });
}

// Has to be called before buildEngine(): the link commands are given references to these objects
// there, and replacing them afterwards would destroy what those references point to.
void DictionaryProgram::useWebOutside(std::unique_ptr<UrlOpener> urls, std::unique_ptr<MessageBoxes> boxes)
{
    m_urls = std::move(urls);
    m_boxes = std::move(boxes);
}

void DictionaryProgram::openUpdatePage()
{
    m_commands->webPages().OpenUpdatePage();
}

void DictionaryProgram::execEditCommand(Pane pane, EditCommand command)
{
    // Any pane other than the tool bar means the main pane. The command is cast by number, so Copy
    // must be 12 in both enums; a change to one has to be made in the other.
    HtmlPane *target = pane == Pane::Toolbar ? m_window->toolbarPane() : m_window->mainPane();
    target->execEditCommand(HtmlPane::EditCommand(command));
}

QString DictionaryProgram::searchBoxText() const
{
    return m_window->searchBoxText();
}

void DictionaryProgram::setSearchBoxText(const QString &text)
{
    m_window->toolbarPane()->setFieldValue(QStringLiteral("T1"), text);
}

// The conversion works on a copy, leaving the caller's text as it was. The tables are requested
// from the system folder on each call, as none are kept here.
QString DictionaryProgram::toJapaneseForms(const QString &text) const
{
    QString converted = text;
    return CtoJ(converted, CharacterTables::readTemplates(subFolder(m_appFolder, SysFolder)));
}

QString DictionaryProgram::toChineseForms(const QString &text) const
{
    QString converted = text;
    return JtoC(converted, CharacterTables::readTemplates(subFolder(m_appFolder, SysFolder)));
}

// showNormal() brings the window back whether it was hidden or minimized; it also takes a
// maximized window back to its normal size. The tray icon is left alone, so callers coming from
// the tray remove it themselves.
void DictionaryProgram::showMainWindow()
{
    m_window->showNormal();
    m_window->raise();
    m_window->activateWindow();
}

// Unlike showMainWindow(), this also takes the tray icon away, since the window is no longer
// hidden there. The command window may not have been made yet.
void DictionaryProgram::bringToFront()
{
    if (m_commandWindow)
        m_commandWindow->removeTrayIcon();
    BringWindowToFront(*m_window);
}

// An ordinary close request: with hide-to-tray on, the window would go to the tray instead, so an
// exit has to call setHideToTray(false) first.
void DictionaryProgram::closeMainWindow()
{
    m_window->close();
}

void DictionaryProgram::setHideToTray(bool hide)
{
    m_window->setHideToTray(hide);
}

void DictionaryProgram::showAboutBox()
{
    m_about->showAbout();
}

void DictionaryProgram::closeAboutBox()
{
    m_about->close();
}

void DictionaryProgram::showMessage(const QString &title, const QString &text)
{
    m_frame->ShowMessagePage(title, text);
}

int DictionaryProgram::pageKind() const
{
    return m_frame->pageKind();
}

bool DictionaryProgram::inputHover() const
{
    return m_window->inputHover();
}

// Passes two stages: the gate first, then the runner that allows one lookup at a time. The lookup
// is stored in the closure, so whatever it captures must stay valid until its turn comes.
void DictionaryProgram::runLookup(std::function<void()> lookup)
{
    m_dictionaryGate.run([this, lookup = std::move(lookup)] { m_lookups->run(lookup); });
}

void DictionaryProgram::quit()
{
    // While the program starts its event loop does not run yet, and a quit would be lost.
    if (m_start->isRunning())
        m_start->quitWhenStarted();
    else
        QCoreApplication::quit();
}
