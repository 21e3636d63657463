#include "DictionaryStart.h"

#include "BackgroundLoad.h"
#include "DictionaryProgram.h"
#include "FirstRunDefaults.h"
#include "HtmlPane.h"
#include "MainWindow.h"
#include "PaneSilenceWatch.h"
#include "ReadyMark.h"
#include "RegularFile.h"
#include "StartupTypeAhead.h"
#include "SpeechEngine.h"
#include "StartupWindow.h"
#include "WindowToFront.h"
#include "dictfile/DictionaryMerge.h"
#include "dictfile/MergeReport.h"
#include "entry/QuickMatch.h"
#include "install/InstallLayout.h"
#include "install/InstallSettings.h"
#include "pages/PageFrame.h"
#include "search/SearchTextMirror.h"
#include "startup/BackgroundMerge.h"
#include "startup/EventWait.h"

#include <QCoreApplication>
#include <QFile>

#include <malloc.h>

using namespace InstallLayout;

namespace {

// How long start-up waits for the first screen to be drawn before it shows the window anyway.
constexpr int FirstScreenWaitMs = 3000;

// Said when the program was told to end before the work the start waited for was done.
const QString StartEnded = QStringLiteral("程序在启动完成之前被结束。");

} // namespace

DictionaryStart::DictionaryStart(DictionaryProgram &program)
    : m_program(program)
{
}

DictionaryStart::~DictionaryStart() = default;

bool DictionaryStart::fail(const QString &error)
{
    m_error = error;
    // Keys reach the program's windows again (a message box saying why, for one).
    m_typeAhead.reset();
    if (m_program.m_window)
        m_program.m_window->hide();
    if (m_startupWindow)
        m_startupWindow->close();
    return false;
}

bool DictionaryStart::run()
{
    // The start lets events run: whatever they do, it runs once.
    if (m_begun)
        return false;
    m_begun = true;
    m_running = true;
    const bool started = steps();
    m_running = false;
    if (started && m_quitAsked)
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    return started;
}

bool DictionaryStart::steps()
{
    DictionaryProgram &p = m_program;
    // What the user types before the search box takes keys goes into it then.
    m_typeAhead = std::make_unique<StartupTypeAhead>();
    m_startupWindow = std::make_unique<StartupWindow>(QStringLiteral("Yomira"), QStringLiteral("日汉·汉日词典"));
    // On the screen before the browser's start keeps the program busy for a while.
    m_startupWindow->showOnScreen();

    HtmlPane::setInstallationFolder(p.m_appFolder);
    const QString pageNotLoaded = p.makeWindow();
    m_typeAhead->putFirst();
    if (!pageNotLoaded.isEmpty()) {
        // Said at once: a page that cannot be loaded would only be waited for.
        QFile page;
        QString why;
        OpenRegularFile(page, pageNotLoaded, &why);
        return fail(QStringLiteral("界面页面无法载入：%1。请检查安装文件夹中的 ui 文件夹。")
                        .arg(why.isEmpty() ? pageNotLoaded : why));
    }
    MainWindow &window = *p.m_window;
    // The window shows at once, around the start-up picture, which covers it whole from its
    // first picture on: its panes draw beneath while their pages load and the first screen is
    // made, and nothing of them is seen before that screen is drawn.
    m_startupWindow->cover(&window);
    window.show();
    QCoreApplication::processEvents();

    QString error;
    const auto password = InstallSettings::DictPassword(p.m_appFolder, &error);
    if (!password)
        return fail(QStringLiteral("无法读取本安装的设置：%1。").arg(error));
    m_password = *password;

    const MergeOutcome merge = mergeDictionaries();
    p.attachSkin();
    p.buildEngine();
    // A notebook that another program holds is waited for as long as every database is; still
    // held then, it is said to be in use once the first screen shows, and opened when it is
    // next used.
    if (!openNotebook(&error))
        return fail(error);
    WriteFirstRunDefaults(p.m_settings, InstallSettings::WebAddress(p.m_appFolder, QStringLiteral("Home")));

    // The bound counts only time the thread was free to hear the pages: a program stopped
    // meanwhile (or held by the machine) has not waited on them.
    PaneSilenceWatch pageWatch;
    pageWatch.setBound(m_pageTimeout);
    bool pagesSilent = false;
    connect(&pageWatch, &PaneSilenceWatch::silentTooLong, this, [&pagesSilent] { pagesSilent = true; });
    pageWatch.start();
    WaitForEvents([&window, &pagesSilent] { return window.pagesLoaded() || pagesSilent; });
    if (!window.pagesLoaded())
        return fail(QStringLiteral("界面页面没能在 %1 秒内载入，请检查安装文件夹中的 ui 文件夹。")
                        .arg(m_pageTimeout / 1000));
    // The dictionary loads beside the first screen's drawing; until it is there the user's
    // commands wait for it (the program's DictionaryReadyGate). Started once the pages are
    // in, it leaves the processors to the browser while that loads them: on a small machine
    // the first screen comes sooner, and the dictionary is there no later.
    loadDictionary();
    if (!p.captureTemplates(&error))
        return fail(error);
    // The header is drawn from the captured frame page, so the command window, whose
    // settings show in it, loads once it is there.
    p.loadCommandWindow();
    p.renderFirstScreen();
    // The start-up picture goes once every pane has painted the first screen, the search box
    // ready for keys among it: what is seen first is what stays.
    WaitForEvents([&window] { return window.screenDrawn(); }, FirstScreenWaitMs);
    // The window takes the keyboard (also where no window manager gives it one) while the
    // picture still covers it: the search box's caret and focus mark are painted beneath it.
    BringWindowToFront(window);
    connect(&window, &MainWindow::searchBoxSelected, this, &DictionaryStart::typeWhatWasTypedAhead,
            Qt::SingleShotConnection);
    window.selectSearchBox();
    window.awaitFirstScreenPaints();
    WaitForEvents([&window] { return window.panesPainted(); }, FirstScreenWaitMs);
    // What the panes painted is in the window's picture already: taking the picture away
    // shows the first screen whole.
    m_startupWindow->close();
    ReportReady(window);
    // What the merge left out, or why it failed, covers the home page until the next click.
    const QString mergeMessage = MergeReport::message(merge);
    if (!mergeMessage.isEmpty())
        p.m_frame->ShowMessagePage(MergeReport::title(), mergeMessage);
    showNotebookInUse(mergeMessage);

    // The window takes keys from here on; what needs the dictionary waits for it.
    if (!WaitForEvents([this] { return m_dictionaryLoad->isDone(); }))
        return fail(StartEnded);
    if (!m_dictionaryLoad->error().isEmpty()) {
        // A first start whose merge failed has no merged dictionary: the merge's reason is
        // the one that counts.
        if (merge.kind == MergeOutcome::Failed)
            return fail(QStringLiteral("无法合并词典文件：%1。").arg(merge.error));
        // A damage the merge did not see: the file is built again at the next start.
        ForgetMergedDictionary(MergeFolders::fromInstallRoot(p.m_appFolder));
        const QString unreadable =
            MergeReport::mergedDictionaryUnreadable(p.m_databases.dictionary().openFailure());
        return fail(QStringLiteral("无法打开词典数据库：%1")
                        .arg(unreadable.isEmpty() ? m_dictionaryLoad->error() : unreadable));
    }
    // The load's threads leave freed memory in arenas of their own: it goes back now.
    malloc_trim(0);
    if (m_beforeDictionaryOpens)
        m_beforeDictionaryOpens();
    p.m_dictionaryGate.open();
    // Last, as the voice is chosen at the end of the start: speech-dispatcher's start and its
    // list of voices would otherwise take the processors the panes draw the first screen with.
    p.m_speech->lookForVoice();
    return true;
}

// The merge runs on a thread of its own; its pictures show meanwhile, the window drawing them.
MergeOutcome DictionaryStart::mergeDictionaries()
{
    return MergeInBackground(MergeFolders::fromInstallRoot(m_program.m_appFolder), m_password,
                             [this](MergeStatus status) {
                                 m_mergePicture = MergeStatusPicture(status);
                                 m_startupWindow->setPictureFile(m_program.sysFile(m_mergePicture));
                             });
}

void DictionaryStart::loadDictionary()
{
    DictionaryProgram &p = m_program;
    m_dictionaryLoad = std::make_unique<BackgroundLoad>();
    const QString dataFolder = subFolder(p.m_appFolder, DataFolder);
    m_dictionaryLoad->start([&p, dataFolder, password = m_password] {
        QString error;
        if (!p.m_databases.openDictionary(dataFolder, password, &error))
            return error;
        // The search's copy of the searchable texts and the quick-match table, so the first
        // lookup does not wait for them either.
        SearchTextMirror::of(p.m_databases.dictRs());
        p.m_quickMatch->index().build(p.m_databases.dictRs());
        return QString();
    });
}

// The notebook opens on a thread of its own: opening one that another program holds waits
// for its lock.
bool DictionaryStart::openNotebook(QString *error)
{
    ProgramDatabases &databases = m_program.m_databases;
    const QString dataFolder = subFolder(m_program.m_appFolder, DataFolder);
    BackgroundLoad open;
    open.start([&databases, dataFolder] {
        QString why;
        return databases.openNotebook(dataFolder, &why) ? QString() : why;
    });
    if (!WaitForEvents([&open] { return open.isDone(); })) {
        *error = StartEnded;
        return false;
    }
    *error = open.error();
    return error->isEmpty();
}

// A notebook in use at start-up is said on the first screen, under the merge's message
// when there is one.
void DictionaryStart::showNotebookInUse(const QString &mergeMessage)
{
    if (!m_program.m_databases.notebookInUse())
        return;
    const QString text = ProgramDatabases::notebookInUseText();
    PageFrame &frame = *m_program.m_frame;
    if (mergeMessage.isEmpty())
        frame.ShowMessagePage(QStringLiteral("提示"), text);
    else
        frame.ShowMessagePage(MergeReport::title(), mergeMessage + QStringLiteral("<br><br>") + text);
}

void DictionaryStart::typeWhatWasTypedAhead()
{
    if (!m_typeAhead)
        return; // start-up failed
    const StartupTypeAhead::Typed typed = m_typeAhead->take();
    // Written into the box (the caret after it), so the next key typed goes on from there;
    // the search reads the box after the write.
    if (!typed.text.isEmpty())
        m_program.setSearchBoxText(typed.text);
    if (typed.enter)
        m_program.searchTypedText();
}
