#include "DictionaryProgram.h"

#include "DictionaryMerge.h"
#include "FirstRunDefaults.h"
#include "HtmlPane.h"
#include "IndexPages.h"
#include "InstallLayout.h"
#include "InstallSettings.h"
#include "MainWindow.h"
#include "PageFrame.h"
#include "SelectJapaneseVoice.h"
#include "Skin.h"
#include "SpeechEngine.h"
#include "StartupWindow.h"
#include "TextFiles.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QImageReader>
#include <QTimer>

using namespace InstallLayout;

DictionaryProgram::DictionaryProgram(const QString &appFolder, std::unique_ptr<SpeechEngine> speech)
    : m_appFolder(appFolder)
    , m_settings(QLatin1String(SettingsStore::DictionaryApplication))
    , m_speech(std::move(speech))
{
    if (!m_appFolder.endsWith(QLatin1Char(PathSep)))
        m_appFolder += QLatin1Char(PathSep);
}

DictionaryProgram::~DictionaryProgram() = default;

QString DictionaryProgram::sysFile(const QString &name) const
{
    return subFolder(m_appFolder, SysFolder) + name;
}

bool DictionaryProgram::fail(const QString &error)
{
    m_error = error;
    if (m_startupWindow)
        m_startupWindow->close();
    return false;
}

bool DictionaryProgram::start()
{
    m_startupWindow = std::make_unique<StartupWindow>();
    m_startupWindow->show();
    QCoreApplication::processEvents();

    HtmlPane::setInstallationFolder(m_appFolder);
    m_window = std::make_unique<MainWindow>();
    m_frame = std::make_unique<PageFrame>(*m_window, subFolder(m_appFolder, SysFolder));
    m_index = std::make_unique<IndexPages>(*m_window, *m_frame, subFolder(m_appFolder, SysFolder));
    m_panesReady = false;
    connect(m_window.get(), &MainWindow::toolbarLinkClicked, this, &DictionaryProgram::onToolbarLink);
    connect(m_window.get(), &MainWindow::closeRequested, this, &DictionaryProgram::onCloseRequested);
    connect(m_window.get(), &MainWindow::speakRequested, this,
            [this](const QString &text) { m_speech->speak(text); });
    m_window->loadPages(subFolder(m_appFolder, UiFolder));
    m_window->show();
    m_startupWindow->raise();
    QCoreApplication::processEvents();

    QString error;
    const auto password = InstallSettings::DictPassword(m_appFolder, &error);
    if (!password)
        return fail(QStringLiteral("无法读取本安装的设置：%1。").arg(error));
    m_password = *password;

    mergeDictionaries();
    attachSkin();
    if (!m_databases.open(subFolder(m_appFolder, DataFolder), m_password, &error))
        return fail(QStringLiteral("无法打开词典数据库：%1").arg(error));
    WriteFirstRunDefaults(m_settings, InstallSettings::WebAddress(m_appFolder, QStringLiteral("Home")));

    if (!waitForPages())
        return fail(QStringLiteral("界面页面没能在 %1 秒内载入，请检查安装文件夹中的 ui 文件夹。")
                        .arg(m_pageTimeout / 1000));
    if (!captureTemplates())
        return false;
    // The header is drawn from the captured frame page, so the settings that show in it
    // are applied once it is there.
    applyCommandSettings();
    renderFirstScreen();
    m_startupWindow->close();

    SelectJapaneseVoice(*m_speech);
    m_window->refocusSearchBoxLater();
    return true;
}

void DictionaryProgram::mergeDictionaries()
{
    const MergeOutcome outcome = MergeUserDictionaries(
        MergeFolders::fromInstallRoot(m_appFolder), m_password, [this](MergeStatus status) {
            m_mergePicture = MergeStatusPicture(status);
            m_startupWindow->setPictureFile(sysFile(m_mergePicture));
            QCoreApplication::processEvents();
        });
    Q_UNUSED(outcome) // a failed merge has shown its picture; start-up goes on either way
}

void DictionaryProgram::attachSkin()
{
    // A missing skin picture leaves that part of the skin plain; start-up goes on.
    const QString skinFolder = subFolder(m_appFolder, UiFolder) + QStringLiteral("skin/");
    QImageReader caption(skinFolder + QStringLiteral("001.bmp"));
    QImageReader borders(skinFolder + QStringLiteral("002.bmp"));
    Skin::attach(m_window.get(),
                 SkinConfiguration::darkMetal(m_window->font(), caption.read(), borders.read()));
    QImageReader icon(subFolder(m_appFolder, UiFolder) + QStringLiteral("yomira.png"));
    const QImage iconImage = icon.read();
    if (!iconImage.isNull())
        m_window->setWindowIcon(QIcon(QPixmap::fromImage(iconImage)));
}

void DictionaryProgram::applyCommandSettings()
{
    // What the command window's load takes from the settings for the main window: the
    // search mode shown in the header and the quick match while typing.
    const QString mode = m_settings.value(QStringLiteral("JSMS"));
    m_frame->SetHeaderBar(QString(), QString(),
                          mode == QLatin1String("0")   ? QStringLiteral("标准检索")
                          : mode == QLatin1String("1") ? QStringLiteral("快速检索")
                                                       : QStringLiteral("全文检索"),
                          QStringLiteral("-"), QString(), 0);
    m_window->setQuickMatchRunning(m_settings.isTrue(QStringLiteral("KSPP")));
}

bool DictionaryProgram::waitForPages()
{
    if (m_window->pagesLoaded())
        return true;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(m_window.get(), &MainWindow::pagesReady, &loop, &QEventLoop::quit);
    timeout.start(m_pageTimeout);
    loop.exec();
    return m_window->pagesLoaded();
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
        return fail(QStringLiteral("页面 %1NVQXYOMIRA.htm 缺少词条位置“[@TXT]”。").arg(ui));
    m_frame->setHeaderTemplate(header);
    m_index->setListTemplate(m_listTemplate);
    return true;
}

void DictionaryProgram::renderFirstScreen()
{
    m_index->ShowIndexPage(IndexPages::IndexGeneral, QString());
    m_panesReady = true;
    m_frame->SetHeaderBar(QString(), QStringLiteral("就绪"), QString(), QString(),
                          ReadTemplateFile(sysFile(PageFrame::fragmentFileName(PageFrame::PageKindList))), 0);
    m_frame->showPage(ReadTemplateFile(subFolder(m_appFolder, UiFolder) + QStringLiteral("home.htm")),
                      PageFrame::PageKindList);
}

void DictionaryProgram::onToolbarLink(const QString &href)
{
    if (!m_panesReady)
        return;
    const qsizetype bar = href.indexOf(QLatin1Char('|'));
    const QString word = bar < 0 ? href : href.mid(bar + 1);
    if (word == QLatin1String("HOME")) {
        m_frame->showPage(ReadTemplateFile(subFolder(m_appFolder, UiFolder) + QStringLiteral("home.htm")),
                          PageFrame::PageKindList);
    } else if (word == QLatin1String("HOUTUI")) {
        m_frame->goBack();
    } else if (word == QLatin1String("QIANJIN")) {
        m_frame->goForward();
    }
    m_window->refocusSearchBoxLater();
}

void DictionaryProgram::onCloseRequested()
{
    // Without a tray to hide into, the window is minimised instead.
    m_window->showMinimized();
}
