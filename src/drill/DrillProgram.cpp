#include "DrillProgram.h"

#include "AboutWindow.h"
#include "DrillBar.h"
#include "DrillSession.h"
#include "DrillSettings.h"
#include "DrillTexts.h"
#include "HtmlPane.h"
#include "KeyHook.h"
#include "QtRepeatTimer.h"
#include "SettingsWindow.h"
#include "SpeechEngine.h"
#include "StartupWindow.h"
#include "dictfile/DictionaryMerge.h"
#include "dictfile/MergeReport.h"
#include "startup/BackgroundMerge.h"
#include "install/InstallLayout.h"
#include "install/InstallSettings.h"
#include "outside/MessageBoxes.h"

#include <QTextDocumentFragment>

using namespace InstallLayout;

namespace {

const QString ProgramName = QStringLiteral("Rekallo");
const QString AboutTitle = QStringLiteral("关于 Rekallo");
const QString AboutText = QStringLiteral(
    "<h3>Rekallo 背单词</h3>"
    "<p>一条总在最前面的细长工具条：逐字打出日语单词，朗读它，再显示词性、释义和例句。</p>"
    "<p>单词取自 Yomira 的全部日汉词条，或其中的一个分类。</p>"
    "<p>Memora 2004</p>");

} // namespace

DrillProgram::DrillProgram(const QString &appFolder, std::unique_ptr<SpeechEngine> speech, MessageBoxes &messages,
                           UrlOpener &urls, const RepeatTimerFactory &timers, DrillCycle::RandomSource random)
    : m_appFolder(appFolder)
    , m_speech(std::move(speech))
    , m_messages(messages)
    , m_urls(urls)
    , m_timerFactory(timers)
    , m_random(std::move(random))
    , m_settings(QLatin1String(SettingsStore::DrillApplication))
{
    if (!m_appFolder.endsWith(QLatin1Char(PathSep)))
        m_appFolder += QLatin1Char(PathSep);
    m_installRoot = installRootFrom(m_appFolder);
}

DrillProgram::~DrillProgram()
{
    // The bar's panes go before the session that writes into them.
    m_settingsWindow.reset();
    m_session.reset();
    m_bar.reset();
}

bool DrillProgram::start()
{
    // The merge lets events run: whatever they do, the start runs once.
    if (m_startupWindow)
        return false;
    m_startupWindow = std::make_unique<StartupWindow>(ProgramName, QStringLiteral("背单词"));
    m_startupWindow->showOnScreen();

    WriteDrillDefaults(m_settings, InstallSettings::WebAddress(m_installRoot, QStringLiteral("Home")));

    HtmlPane::setInstallationFolder(m_installRoot);
    m_bar = std::make_unique<DrillBar>(subFolder(m_appFolder, UiFolder));
    m_session = std::make_unique<DrillSession>(m_installRoot, *m_bar, *m_speech, m_settings, m_timerFactory,
                                               m_random);
    m_settingsWindow = std::make_unique<SettingsWindow>(m_appFolder, m_installRoot, m_bar.get(), *m_session,
                                                        m_settings, m_urls);
    m_about = std::make_unique<AboutWindow>(AboutTitle, AboutText, m_bar.get());
    connect(m_bar.get(), &DrillBar::stripLinkClicked, m_session.get(), &DrillSession::followStripLink);
    connect(m_bar.get(), &DrillBar::pagesLoaded, this, &DrillProgram::finishLoading);
    connect(m_session.get(), &DrillSession::aboutRequested, this, &DrillProgram::showAbout);
    connect(m_session.get(), &DrillSession::settingsRequested, m_settingsWindow.get(), &SettingsWindow::SETUP);
    connect(m_settingsWindow.get(), &SettingsWindow::aboutRequested, this, &DrillProgram::showAbout);
    connect(m_session.get(), &DrillSession::exitRequested, this, &DrillProgram::exitProgram);
    if (!m_bar->loadPages()) {
        m_error = MissingPageText(m_bar->missingPage());
        m_startupWindow->close();
        return false;
    }
    InstallKeyHook();

    mergeDictionaries();

    m_bar->centerOnScreen();
    m_bar->show();
    m_pageTimer = m_timerFactory ? m_timerFactory(this) : new QtRepeatTimer(this);
    m_pageTimer->setInterval(m_pageTimeout);
    connect(m_pageTimer, &RepeatTimer::timeout, this, [this] {
        giveUp(QStringLiteral("背单词程序的页面没能在 %1 秒内载入，请检查 %2 文件夹。")
                   .arg(m_pageTimeout / 1000)
                   .arg(subFolder(m_appFolder, UiFolder)));
    });
    m_pageTimer->start();
    m_armed = true;
    // Pages that loaded during the merge finish loading as pages that load now would: from
    // the event loop, once the start has returned.
    if (m_bar->pagesComplete())
        QMetaObject::invokeMethod(this, &DrillProgram::finishLoading, Qt::QueuedConnection);
    return true;
}

void DrillProgram::mergeDictionaries()
{
    const QString sysFolder = subFolder(m_installRoot, SysFolder);
    const auto showPicture = [this, sysFolder](MergeStatus status) {
        m_mergePicture = MergeStatusPicture(status);
        m_startupWindow->setPictureFile(sysFolder + m_mergePicture);
    };
    const auto password = InstallSettings::DictPassword(m_installRoot);
    if (!password) {
        // Nothing can be merged without the installation's password; the word list says so.
        showPicture(MergeStatus::Failed);
        return;
    }
    // The merge runs on a thread of its own while the start-up window draws its pictures and
    // the pages load. A failed merge has shown its picture; the drill goes on with data.ymr as
    // it is. What the merge left out, or why it failed, is said before the bar shows: the set
    // counts as merged now, so no later start tells it again.
    const MergeOutcome outcome =
        MergeInBackground(MergeFolders::fromInstallRoot(m_installRoot), *password, showPicture);
    const QString report = MergeReport::message(outcome);
    if (report.isEmpty())
        return;
    // The picture stays above every window: under a window manager the box would show beneath
    // it, unread, and the start wait for an OK nobody sees. The picture steps aside while the
    // box is up and shows again until the bar has loaded.
    m_startupWindow->hide();
    m_messages.show(MergeReport::title(), QTextDocumentFragment::fromHtml(report).toPlainText(),
                    MessageBoxes::Icon::Warning, MessageBoxes::Buttons::Ok);
    m_startupWindow->showOnScreen();
}

void DrillProgram::finishLoading()
{
    if (!m_armed || m_loaded)
        return;
    m_pageTimer->stop();
    if (!m_session->pagesLoaded(m_bar->tickerPane()->bodyHtml())) {
        giveUp(QStringLiteral("背单词程序的页面 %1 已损坏：缺少打字位置“[STR]”。请重新安装。")
                   .arg(subFolder(m_appFolder, UiFolder) + QLatin1String(DrillTickerPage)));
        return;
    }
    m_loaded = true;
    m_session->BuildWordList();
    m_startupWindow->close();
}

void DrillProgram::giveUp(const QString &message)
{
    m_armed = false;
    m_pageTimer->stop();
    m_startupWindow->close();
    m_bar->hide();
    m_messages.show(ProgramName, message, MessageBoxes::Icon::Error, MessageBoxes::Buttons::Ok);
    RemoveKeyHook();
    Q_EMIT exitRequested(1);
}

void DrillProgram::showAbout()
{
    m_bar->activateWindow();
    m_about->showAbout();
}

void DrillProgram::exitProgram()
{
    m_bar->hide();
    m_about->close();
    RemoveKeyHook();
    Q_EMIT exitRequested(0);
}
