#include "DictionaryProgram.h"

#include "AboutWindow.h"
#include "BackgroundLoad.h"
#include "StartupTypeAhead.h"
#include "lists/AppendixList.h"
#include "text/CharacterForms.h"
#include "CommandWindow.h"
#include "DesktopUrlOpener.h"
#include "DetachedProgramStarter.h"
#include "commands/DictionaryCommands.h"
#include "dictfile/DictionaryMerge.h"
#include "dictfile/MergeReport.h"
#include "commands/MakerWebPages.h"
#include "MiniWindow.h"
#include "notebook/Notebook.h"
#include "notebook/NotebookCommands.h"
#include "notebook/NotebookTransfer.h"
#include "QtFileDialogs.h"
#include "QtMessageBoxes.h"
#include "ReadyMark.h"
#include "QtTextPrinter.h"
#include "entry/QuickMatch.h"
#include "search/DictionarySearch.h"
#include "entry/EntryView.h"
#include "pages/LinkDispatcher.h"
#include "pages/LinkSeal.h"
#include "search/LookupRunner.h"
#include "PaneLinkRouter.h"
#include "FirstRunDefaults.h"
#include "HtmlPane.h"
#include "lists/IndexPages.h"
#include "install/InstallLayout.h"
#include "install/InstallSettings.h"
#include "MainWindow.h"
#include "pages/PageFrame.h"
#include "PictureFile.h"
#include "RegularFile.h"
#include "search/SearchTextMirror.h"
#include "Skin.h"
#include "WindowToFront.h"
#include "SpeechEngine.h"
#include "StartupWindow.h"
#include "text/TextFiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <limits>
#include <malloc.h>

using namespace InstallLayout;

namespace {

// How long start-up waits for the first screen to be drawn before it shows the window anyway.
constexpr int FirstScreenWaitMs = 3000;

const QString AboutTitle = QStringLiteral("关于 Yomira");
const QString AboutText = QStringLiteral("<h3>Yomira 日汉·汉日词典</h3>"
                                         "<p>为学习日语的中文用户编写的词典：查词、索引、生词本、朗读。</p>");

} // namespace

DictionaryProgram::DictionaryProgram(const QString &appFolder, std::unique_ptr<SpeechEngine> speech)
    : m_appFolder(appFolder)
    , m_settings(QLatin1String(SettingsStore::DictionaryApplication))
    , m_speech(std::move(speech))
{
    if (!m_appFolder.endsWith(QLatin1Char(PathSep)))
        m_appFolder += QLatin1Char(PathSep);
}

DictionaryProgram::~DictionaryProgram()
{
    // A load still running uses the databases and the quick-match table.
    m_dictionaryLoad.reset();
}

QString DictionaryProgram::sysFile(const QString &name) const
{
    return subFolder(m_appFolder, SysFolder) + name;
}

bool DictionaryProgram::fail(const QString &error)
{
    m_error = error;
    // Keys reach the program's windows again (a message box saying why, for one).
    m_typeAhead.reset();
    if (m_window)
        m_window->hide();
    if (m_startupWindow)
        m_startupWindow->close();
    return false;
}

bool DictionaryProgram::start()
{
    // What the user types before the search box takes keys goes into it then.
    m_typeAhead = std::make_unique<StartupTypeAhead>();
    m_startupWindow = std::make_unique<StartupWindow>(QStringLiteral("Yomira"), QStringLiteral("日汉·汉日词典"));
    // On the screen before the browser's start keeps the program busy for a while.
    m_startupWindow->showOnScreen();

    HtmlPane::setInstallationFolder(m_appFolder);
    m_window = std::make_unique<MainWindow>();
    m_typeAhead->putFirst();
    m_frame = std::make_unique<PageFrame>(*m_window, subFolder(m_appFolder, SysFolder));
    m_panesReady = false;
    connect(m_window.get(), &MainWindow::closeRequested, this, &DictionaryProgram::onCloseRequested);
    connect(m_window.get(), &MainWindow::speakRequested, this,
            [this](const QString &text) { m_speech->speak(text); });
    const QString pageNotLoaded = m_window->loadPages(subFolder(m_appFolder, UiFolder));
    if (!pageNotLoaded.isEmpty()) {
        // Said at once: a page that cannot be loaded would only be waited for.
        QFile page;
        QString why;
        OpenRegularFile(page, pageNotLoaded, &why);
        return fail(QStringLiteral("界面页面无法载入：%1。请检查安装文件夹中的 ui 文件夹。")
                        .arg(why.isEmpty() ? pageNotLoaded : why));
    }
    // The window shows at once, around the start-up picture, which covers it whole from its
    // first picture on: its panes draw beneath while their pages load and the first screen is
    // made, and nothing of them is seen before that screen is drawn.
    m_startupWindow->cover(m_window.get());
    m_window->show();
    QCoreApplication::processEvents();

    QString error;
    const auto password = InstallSettings::DictPassword(m_appFolder, &error);
    if (!password)
        return fail(QStringLiteral("无法读取本安装的设置：%1。").arg(error));
    m_password = *password;

    const MergeOutcome merge = mergeDictionaries();
    attachSkin();
    buildEngine();
    // The dictionary loads beside the browser's start; until it is there the user's commands
    // wait for it (m_dictionaryGate).
    loadDictionary();
    // The notebook waits for another program that holds it, as long as every database does,
    // while the dictionary loads; still held then, it is said to be in use once the first
    // screen shows, and opened when it is next used.
    if (!m_databases.openNotebook(subFolder(m_appFolder, DataFolder), &error))
        return fail(error);
    WriteFirstRunDefaults(m_settings, InstallSettings::WebAddress(m_appFolder, QStringLiteral("Home")));

    if (!waitForPages())
        return fail(QStringLiteral("界面页面没能在 %1 秒内载入，请检查安装文件夹中的 ui 文件夹。")
                        .arg(m_pageTimeout / 1000));
    if (!captureTemplates())
        return false;
    // The header is drawn from the captured frame page, so the command window, whose
    // settings show in it, loads once it is there.
    m_commandWindow = std::make_unique<CommandWindow>(*this);
    m_window->setContextMenus([this] { m_commandWindow->ContentMenu(); },
                              [this] { m_commandWindow->ContentMenuR(); });
    m_commandWindow->load();
    renderFirstScreen();
    // The start-up picture goes once every pane has painted the first screen, the search box
    // ready for keys among it: what is seen first is what stays.
    waitUntil([this] { return m_window->screenDrawn(); }, FirstScreenWaitMs);
    connect(m_window.get(), &MainWindow::searchBoxSelected, this, &DictionaryProgram::typeWhatWasTypedAhead,
            Qt::SingleShotConnection);
    m_window->selectSearchBox();
    m_window->awaitFirstScreenPaints();
    waitUntil([this] { return m_window->panesPainted(); }, FirstScreenWaitMs);
    // What the panes painted is in the window's picture already: taking the picture away
    // shows the first screen whole.
    m_startupWindow->close();
    BringWindowToFront(*m_window);
    ReportReady(*m_window);
    // What the merge left out, or why it failed, covers the home page until the next click.
    const QString mergeMessage = MergeReport::message(merge);
    if (!mergeMessage.isEmpty())
        m_frame->ShowMessagePage(MergeReport::title(), mergeMessage);
    showNotebookInUse(mergeMessage);

    // The window takes keys from here on; what needs the dictionary waits for it.
    waitUntil([this] { return m_dictionaryLoad->isDone(); }, std::numeric_limits<int>::max());
    if (!m_dictionaryLoad->error().isEmpty()) {
        // A first start whose merge failed has no merged dictionary: the merge's reason is
        // the one that counts.
        if (merge.kind == MergeOutcome::Failed)
            return fail(QStringLiteral("无法合并词典文件：%1。").arg(merge.error));
        // A damage the merge did not see: the file is built again at the next start.
        ForgetMergedDictionary(MergeFolders::fromInstallRoot(m_appFolder));
        const QString unreadable = MergeReport::mergedDictionaryUnreadable(m_databases.dictionary().openFailure());
        return fail(QStringLiteral("无法打开词典数据库：%1")
                        .arg(unreadable.isEmpty() ? m_dictionaryLoad->error() : unreadable));
    }
    // The load's threads leave freed memory in arenas of their own: it goes back now.
    malloc_trim(0);
    if (m_beforeDictionaryOpens)
        m_beforeDictionaryOpens();
    m_dictionaryGate.open();
    return true;
}

// A notebook in use at start-up is said on the first screen, under the merge's message
// when there is one.
void DictionaryProgram::showNotebookInUse(const QString &mergeMessage)
{
    if (!m_databases.notebookInUse())
        return;
    const QString text = ProgramDatabases::notebookInUseText();
    if (mergeMessage.isEmpty())
        m_frame->ShowMessagePage(QStringLiteral("提示"), text);
    else
        m_frame->ShowMessagePage(MergeReport::title(), mergeMessage + QStringLiteral("<br><br>") + text);
}

void DictionaryProgram::loadDictionary()
{
    m_dictionaryLoad = std::make_unique<BackgroundLoad>();
    const QString dataFolder = subFolder(m_appFolder, DataFolder);
    m_dictionaryLoad->start([this, dataFolder] {
        QString error;
        if (!m_databases.openDictionary(dataFolder, m_password, &error))
            return error;
        // The search's copy of the searchable texts and the quick-match table, so the first
        // lookup does not wait for them either.
        SearchTextMirror::of(m_databases.dictRs());
        m_quickMatch->index().build(m_databases.dictRs());
        return QString();
    });
}

MergeOutcome DictionaryProgram::mergeDictionaries()
{
    return MergeUserDictionaries(
        MergeFolders::fromInstallRoot(m_appFolder), m_password, [this](MergeStatus status) {
            m_mergePicture = MergeStatusPicture(status);
            m_startupWindow->setPictureFile(sysFile(m_mergePicture));
            QCoreApplication::processEvents();
        });
}

void DictionaryProgram::attachSkin()
{
    // A missing skin picture leaves that part of the skin plain; start-up goes on.
    const QString skinFolder = subFolder(m_appFolder, UiFolder) + QStringLiteral("skin/");
    Skin::attach(m_window.get(),
                 SkinConfiguration::darkMetal(m_window->font(), readPicture(skinFolder + QStringLiteral("001.bmp")),
                                              readPicture(skinFolder + QStringLiteral("002.bmp"))));
    const QImage iconImage = readPicture(subFolder(m_appFolder, UiFolder) + QStringLiteral("yomira.png"));
    if (!iconImage.isNull())
        m_window->setWindowIcon(QIcon(QPixmap::fromImage(iconImage)));
}

bool DictionaryProgram::waitForPages()
{
    return waitUntil([this] { return m_window->pagesLoaded(); }, m_pageTimeout);
}

bool DictionaryProgram::waitUntil(const std::function<bool()> &done, int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return done();
}

bool DictionaryProgram::captureTemplates()
{
    const QString header = m_window->framePane()->bodyHtml();
    m_listTemplate = m_window->indexPane()->bodyHtml();
    m_entryTemplate = m_window->mainPane()->bodyHtml();
    const QString ui = subFolder(m_appFolder, UiFolder);
    if (header.isEmpty())
        return fail(QStringLiteral("页面 %1indexc.htm 是空的。").arg(ui));
    if (!m_listTemplate.contains(QLatin1String("[@L]")))
        return fail(QStringLiteral("页面 %1indexa.htm 缺少列表位置“[@L]”。").arg(ui));
    if (!m_entryTemplate.contains(QLatin1String("[@TXT]")))
        return fail(QStringLiteral("页面 %1 缺少词条位置“[@TXT]”。").arg(ui + QLatin1String(EntryPage)));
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

void DictionaryProgram::renderFirstScreen()
{
    m_index->ShowIndexPage(IndexPages::IndexGeneral, QString());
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
        const quint64 askedAfter = m_lookupRequests;
        runLookup([this, text, askedAfter] {
            // Dropped when the user asked for a lookup while this one waited.
            if (askedAfter == m_lookupRequests)
                m_quickMatch->match(text);
        });
    });
    addLinkCommands();

    using Pane = PaneLinkRouter::Pane;
    m_router = std::make_unique<PaneLinkRouter>(PaneLinkRouter::Handlers{
        [this](QString &url) { RunLinkCommand(url); },
        [this] { searchTypedText(); },
        [this] { showHomePage(); },
        [this] { m_frame->goBack(); },
        [this] { m_frame->goForward(); },
        [this] { m_window->refocusSearchBoxLater(); },
        [this](const QString &menu, QPoint offset, const QRect &keyedLink) {
            if (m_commandWindow)
                m_commandWindow->showPopup(menu, m_window->menuPlace(offset, keyedLink));
        },
    });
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
    connect(m_window.get(), &MainWindow::escapePressed, this, [this] { m_search->setAbortSearch(true); });
}

void DictionaryProgram::addLinkCommands()
{
    LinkDispatcher &d = *m_dispatcher;
    // The commands that need no entry or list: web pages, kana pad, About, reading aloud, help,
    // copying, printing, saving and starting the suite's other programs.
    registerDictionaryCommands(d, *m_commands);
    registerIndexCommands(d, *m_index);
    d.addWord(QStringLiteral("CANCEL"), [this] { m_search->setAbortSearch(true); });
    d.addPrefix(QStringLiteral("RIHAN-"), [this](const QString &argument) {
        const qsizetype keyMark = argument.indexOf(QLatin1String("|KEY-"));
        const QString key = keyMark < 0 ? argument : argument.left(keyMark);
        const QString highlight = keyMark < 0 ? QString() : argument.mid(keyMark + 5);
        m_lookups->run([this, key, highlight] { m_entry->ShowEntry(key, highlight, EntryView::ByKey); });
    });
    d.addWord(QStringLiteral("JSA"), [this] { searchTypedText(); });
    registerAppendixCommands(d, *m_appendix);
    d.addWord(QStringLiteral("SHANGYICI"), [this] {
        m_lookups->run([this] { m_entry->ShowEntry(QString(), QString(), EntryView::Previous); });
    });
    d.addWord(QStringLiteral("XIAYICI"), [this] {
        m_lookups->run([this] { m_entry->ShowEntry(QString(), QString(), EntryView::Next); });
    });
    registerNotebookCommands(d, *m_frame, *m_lookups, m_commands->guard(), *m_notebook, *m_transfer);
}

void DictionaryProgram::RunLinkCommand(QString &url)
{
    cancelQuickMatch();
    // A command that fails hides the progress bar and says so on a message page.
    m_commands->guard().run([&] { m_dispatcher->RunLinkCommand(url); });
}

void DictionaryProgram::cancelQuickMatch()
{
    ++m_lookupRequests;
    if (m_window)
        m_window->cancelQuickMatch();
}

void DictionaryProgram::searchTypedText()
{
    cancelQuickMatch();
    m_window->fetchSearchBoxText([this](const QString &typed) {
        runLookup([this, typed] {
            QString query = typed;
            m_search->SearchDictionary(query);
        });
    });
}

void DictionaryProgram::typeWhatWasTypedAhead()
{
    if (!m_typeAhead)
        return; // start-up failed
    const StartupTypeAhead::Typed typed = m_typeAhead->take();
    // Written into the box (the caret after it), so the next key typed goes on from there;
    // the search reads the box after the write.
    if (!typed.text.isEmpty())
        setSearchBoxText(typed.text);
    if (typed.enter)
        searchTypedText();
}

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
        QString url = LinkSeal::sealed(LinkDispatcher::LinkCommand(linkText));
        RunLinkCommand(url);
    });
}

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

void DictionaryProgram::showMainWindow()
{
    m_window->showNormal();
    m_window->raise();
    m_window->activateWindow();
}

void DictionaryProgram::bringToFront()
{
    if (m_commandWindow)
        m_commandWindow->removeTrayIcon();
    BringWindowToFront(*m_window);
}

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

void DictionaryProgram::runLookup(std::function<void()> lookup)
{
    m_dictionaryGate.run([this, lookup = std::move(lookup)] { m_lookups->run(lookup); });
}

void DictionaryProgram::quit()
{
    QCoreApplication::quit();
}
