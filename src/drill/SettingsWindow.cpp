#include "SettingsWindow.h"

#include "DrillSession.h"
#include "DrillSettings.h"
#include "DrillTexts.h"
#include "HtmlPane.h"
#include "SettingsStore.h"
#include "SourceList.h"
#include "install/InstallLayout.h"
#include "install/InstallSettings.h"
#include "outside/UrlOpener.h"
#include "pages/LinkDispatcher.h"

#include <QEvent>
#include <QShortcut>
#include <QUrl>
#include <QWebEnginePage>

using namespace DrillSettings;

namespace {

const QLatin1String CountSlot("[@N]");
const QLatin1String MessageSlot("[@E]");
const QLatin1String ListSlot("[LIST]");

// The page's fields and the settings they show.
const std::pair<QString, QString> TextFields[] = {
    {QStringLiteral("T1"), TypingSpeed}, {QStringLiteral("T2"), Repeats}, {QStringLiteral("T3"), FirstWord},
    {QStringLiteral("T4"), LastWord},    {QStringLiteral("T5"), Source},
};
const std::pair<QString, QString> CheckBoxes[] = {
    {QStringLiteral("C1"), RandomOrder},
    {QStringLiteral("C2"), ShowExamples},
};

QStringList fieldKeys()
{
    QStringList keys;
    for (const auto &[field, setting] : CheckBoxes)
        keys.append(field);
    for (const auto &[field, setting] : TextFields)
        keys.append(field);
    return keys;
}

// Places designed for a bar 4500 twips wide, scaled to the bar's width in pixels.
int ofBar(int barWidth, double at4500)
{
    return qRound(barWidth * at4500 / 4500);
}

} // namespace

SettingsWindow::SettingsWindow(const QString &appFolder, const QString &installRoot, QWidget *bar,
                               DrillSession &session, SettingsStore &settings, UrlOpener &urls)
    : QWidget(bar, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_uiFolder(InstallLayout::subFolder(appFolder, InstallLayout::UiFolder))
    , m_helpIndex(InstallLayout::subFolder(appFolder, InstallLayout::ProgramHelpFolder)
                  + QLatin1String(InstallLayout::HelpIndexPage))
    , m_installRoot(installRoot)
    , m_bar(bar)
    , m_session(session)
    , m_settings(settings)
    , m_urls(urls)
    , m_setup(new HtmlPane(this))
    , m_sources(new HtmlPane(this))
{
    setWindowTitle(QStringLiteral("Rekallo 设置"));
    m_setup->page()->setBackgroundColor(QColor(0xee, 0xee, 0xee));
    m_sources->page()->setBackgroundColor(Qt::white);
    m_sources->raise();

    connect(m_setup, &HtmlPane::documentComplete, this, [this] { onPageComplete(m_setup); });
    connect(m_sources, &HtmlPane::documentComplete, this, [this] { onPageComplete(m_sources); });
    connect(m_setup, &HtmlPane::linkClicked, this, &SettingsWindow::followPageLink);
    connect(m_sources, &HtmlPane::linkClicked, this, &SettingsWindow::followSourceLink);
    connect(&m_scan, &CategoryScan::finished, this, &SettingsWindow::showSources);
    connect(&m_session, &DrillSession::wordListBuilt, this, &SettingsWindow::onWordListBuilt);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (m_state == State::Filled)
            closeToTheBar();
    });
}

SettingsWindow::~SettingsWindow() = default;

// Directly under the bar, as wide as the bar and two thirds of that high. The settings page
// begins a little above and left of the window's corner and reaches far beyond it; the source
// list lies in the middle of it.
void SettingsWindow::place()
{
    const QRect bar = m_bar->geometry();
    const int w = bar.width();
    setGeometry(bar.left(), bar.bottom() + 1, w, w / 3 * 2);
    const int origin = ofBar(w, -40);
    const int beyond = ofBar(w, 10000);
    m_setup->setGeometry(origin, origin, width() + beyond, height() + beyond);
    m_sources->setGeometry(ofBar(w, 1150), ofBar(w, 880), qRound(w / 1.79), qRound(w / 3.5));
}

void SettingsWindow::SETUP()
{
    if (m_saving) {
        m_openAfterSave = true;
        return;
    }
    if (m_state != State::Closed) {
        m_openAfterSave = true;
        closeAndSave();
        return;
    }
    m_state = State::Loading;
    m_rebuilding = false;
    place();
    const QString setupPage = m_uiFolder + QLatin1String(InstallLayout::DrillSetupPage);
    const QString listPage = m_uiFolder + QLatin1String(InstallLayout::DrillSourceListPage);
    for (const auto &[pane, page] : {std::pair{m_setup, setupPage}, std::pair{m_sources, listPage}}) {
        if (!pane->navigate(page)) {
            m_state = State::Closed;
            m_session.showTickerText(MissingPageNotice(page));
            return;
        }
    }
}

void SettingsWindow::onPageComplete(HtmlPane *pane)
{
    pane->bindPageEvent(QString(), HtmlPane::ContextMenu, this, QStringLiteral("ContentMenu"));
    if (m_state == State::Loading && m_setup->isDocumentReady() && m_sources->isDocumentReady())
        fill();
}

// The fields show the settings before anything else happens, so that nothing saves a page
// that does not show them yet; the category words follow.
void SettingsWindow::fill()
{
    m_setupTemplate = m_setup->bodyHtml();
    m_sourcesTemplate = m_sources->bodyHtml();
    place();
    show();
    activateWindow();
    m_sources->setBodyHtml(QString(m_sourcesTemplate).replace(ListSlot, QStringLiteral("正在加载...")));
    showCount();
    showStoredValues();
    m_state = State::Filled;
    Q_EMIT filled();
    m_session.showTickerText(ReadyText());

    const auto password = InstallSettings::DictPassword(m_installRoot);
    m_scan.start(InstallLayout::subFolder(m_installRoot, InstallLayout::DataFolder)
                     + QLatin1String(InstallLayout::MergedDictionary),
                 password.value_or(QString()));
}

// "共 250 条": the size in size form between the two words, beside the title; or, in a place
// of its own, why the list could not be built (beside the title on a page without that place).
void SettingsWindow::showCount()
{
    const QString failure = m_session.words().failure();
    QString count;
    QString message;
    if (failure.isEmpty())
        count = QStringLiteral("共 %1 条").arg(m_session.words().size());
    else
        message = QStringLiteral("词库没能建立：%1").arg(failure.toHtmlEscaped());
    if (!m_setupTemplate.contains(MessageSlot))
        count += message;
    m_setup->setBodyHtml(QString(m_setupTemplate).replace(CountSlot, count).replace(MessageSlot, message));
}

void SettingsWindow::showStoredValues()
{
    for (const auto &[field, setting] : CheckBoxes)
        m_setup->setChecked(field, m_settings.isTrue(setting));
    for (const auto &[field, setting] : TextFields)
        m_setup->setFieldValue(field, m_settings.value(setting));
}

void SettingsWindow::showSources(const QStringList &categories)
{
    if (m_state != State::Filled)
        return;
    m_sources->setBodyHtml(QString(m_sourcesTemplate).replace(ListSlot, SourceList::Html(categories)));
    Q_EMIT sourceListShown();
}

void SettingsWindow::followSourceLink(const QString &href)
{
    if (m_state != State::Filled)
        return;
    m_setup->setFieldValue(QStringLiteral("T5"), LinkDispatcher::LinkCommand(href));
    savePage([this] { rebuild(); });
}

void SettingsWindow::followPageLink(const QString &href)
{
    if (m_state != State::Filled)
        return;
    const QString command = LinkDispatcher::LinkCommand(href);
    if (command == QLatin1String("RKQ-OK")) {
        closeToTheBar();
    } else if (command == QLatin1String("RKQ-HELP")) {
        // Also when the desktop finds no program for the page only later.
        m_urls.openUrlOrTell(QUrl::fromLocalFile(m_helpIndex).toString(), this,
                             [this] { m_session.showTickerText(NotOpenedNotice(m_helpIndex)); });
    } else if (command == QLatin1String("RKQ-ABOUT")) {
        closeAndSave();
        Q_EMIT aboutRequested();
    } else if (command == QLatin1String("RKQ-SHUAXIN")) {
        savePage([this] { rebuild(); });
    }
}

void SettingsWindow::closeToTheBar()
{
    closeAndSave();
    m_bar->activateWindow();
}

// The page as the user left it, with every key typed and click made before.
void SettingsWindow::savePage(std::function<void()> then)
{
    m_setup->fetchFields(fieldKeys(), [this, then = std::move(then)](const QVariantMap &fields) {
        storeFields(fields);
        then();
    });
}

// A field missing from the page leaves its setting as it is.
void SettingsWindow::storeFields(const QVariantMap &fields)
{
    for (const auto &[field, setting] : CheckBoxes)
        if (fields.value(field).isValid())
            m_settings.setBool(setting, fields.value(field).toBool());
    for (const auto &[field, setting] : TextFields)
        if (fields.value(field).isValid())
            m_settings.setValue(setting, fields.value(field).toString());
}

void SettingsWindow::rebuild()
{
    m_rebuilding = true;
    m_session.BuildWordList();
}

void SettingsWindow::onWordListBuilt()
{
    if (!m_rebuilding)
        return;
    m_rebuilding = false;
    if (m_state != State::Filled)
        return;
    showCount();
    showStoredValues();
    Q_EMIT countShown();
}

void SettingsWindow::closeAndSave()
{
    if (m_state == State::Closed)
        return;
    const bool filled = m_state == State::Filled;
    m_state = State::Closed;
    m_scan.cancel();
    const auto done = [this] {
        hide();
        m_setupTemplate.clear();
        m_sourcesTemplate.clear();
        m_saving = false;
        Q_EMIT closed();
        if (m_openAfterSave) {
            m_openAfterSave = false;
            SETUP();
        }
    };
    if (!filled) {
        done();
        return;
    }
    // The window stays on the screen until the page has answered, so the answer has every
    // key typed into it.
    m_saving = true;
    savePage([this, done] {
        m_session.clampToWordList();
        done();
    });
}

bool SettingsWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate)
        closeAndSave();
    return QWidget::event(event);
}
