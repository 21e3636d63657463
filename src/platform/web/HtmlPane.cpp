#include "HtmlPane.h"

#include "ContextMenuGate.h"
#include "LocalOnlyInterceptor.h"
#include "PaneBodyStream.h"
#include "PaneBridge.h"
#include "PaneCommandQueue.h"
#include "PaneFileRule.h"
#include "PaneInputFence.h"
#include "PanePage.h"
#include "clsForward.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include <algorithm>
#include <utility>

static void initPaneResources()
{
    Q_INIT_RESOURCE(htmlpane);
}

namespace {

constexpr quint32 ScriptWorld = QWebEngineScript::ApplicationWorld;
QString &installationFolderSetting()
{
    static QString folder;
    return folder;
}

QString readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("HtmlPane: resource %s is missing", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

QWebEngineScript paneScript()
{
    static const QString source = []() -> QString {
        initPaneResources();
        return readResource(QStringLiteral(":/qtwebchannel/qwebchannel.js")) + QLatin1Char('\n')
            + readResource(QStringLiteral(":/yomira/web/pane.js"));
    }();
    QWebEngineScript script;
    script.setName(QStringLiteral("yomira-pane"));
    script.setSourceCode(source);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(ScriptWorld);
    script.setRunsOnSubFrames(false);
    return script;
}

// Off-the-record profiles: nothing of what the panes show is kept on disk. The Shared panes
// have one between them, and their pages share a page process where the browser keeps one
// per site (all the panes' pages are files); a profile of its own gives a pane a process of
// its own.
QWebEngineProfile *paneProfile(HtmlPane::PageProcess process)
{
    static QWebEngineProfile *shared = new QWebEngineProfile(QCoreApplication::instance());
    if (process == HtmlPane::PageProcess::Shared)
        return shared;
    return new QWebEngineProfile(QCoreApplication::instance());
}

void configure(QWebEngineSettings *settings)
{
    // The page's own scripts (inline handlers included) never run; ours run in their world.
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    // Lets our script run the edit commands (cut, copy, paste); the page has no script.
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, true);
    settings->setAttribute(QWebEngineSettings::JavascriptCanPaste, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    settings->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
    settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
}

const char *eventName(HtmlPane::PageEvent event)
{
    switch (event) {
    case HtmlPane::ContextMenu:
        return "contextmenu";
    case HtmlPane::MouseOver:
        return "mouseover";
    case HtmlPane::MouseOut:
        return "mouseout";
    }
    return "";
}

QString canonicalFile(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

} // namespace

HtmlPane::HtmlPane(QWidget *parent, PageProcess process)
    : QWebEngineView(parent)
    , m_page(new PanePage(paneProfile(process), this))
    , m_bridge(new PaneBridge(this))
    , m_queue(new PaneCommandQueue(m_page, ScriptWorld, this))
    , m_bodyStream(std::make_unique<PaneBodyStream>(*m_queue))
    , m_menuGate(new ContextMenuGate(this))
    , m_inputFence(new PaneInputFence(this))
{
    if (process == PageProcess::Own) {
        // A profile lives until its pages are gone; this one has no other page.
        connect(m_page, &QObject::destroyed, m_page->profile(), &QObject::deleteLater);
    }
    configure(m_page->settings());
    m_page->setUrlRequestInterceptor(new LocalOnlyInterceptor(m_page));
    m_page->scripts().insert(paneScript());

    auto *channel = new QWebChannel(m_page);
    channel->registerObject(QStringLiteral("pane"), m_bridge);
    m_page->setWebChannel(channel, ScriptWorld);
    QWebEngineView::setPage(m_page);

    // Everything the page reports is handled after the web engine's callback has returned.
    connect(m_bridge, &PaneBridge::readyReported, this, &HtmlPane::onDocumentReady, Qt::QueuedConnection);
    connect(m_bridge, &PaneBridge::linkReported, this, &HtmlPane::onLinkReported, Qt::QueuedConnection);
    connect(m_bridge, &PaneBridge::enterReported, this, &HtmlPane::enterPressed, Qt::QueuedConnection);
    connect(m_bridge, &PaneBridge::fieldReported, this, &HtmlPane::onFieldReported, Qt::QueuedConnection);
    connect(m_bridge, &PaneBridge::metricsReported, this, &HtmlPane::onMetricsReported, Qt::QueuedConnection);
    connect(m_bridge, &PaneBridge::inputReported, this, &HtmlPane::onInputReported, Qt::QueuedConnection);
    connect(m_bridge, &PaneBridge::contextMenuReported, this, &HtmlPane::onContextMenuReported,
            Qt::QueuedConnection);
    connect(m_bridge, &PaneBridge::pageEventsReported, this, &HtmlPane::onPageEventsReported,
            Qt::QueuedConnection);
    connect(m_bridge, &PaneBridge::frameDrawnReported, this, &HtmlPane::onFrameDrawn, Qt::QueuedConnection);
    connect(m_queue, &PaneCommandQueue::batchApplied, this, &HtmlPane::onBatchApplied);
    connect(m_menuGate, &ContextMenuGate::showBrowserMenu, this, &HtmlPane::showBrowserMenu);
    connect(m_page, &PanePage::navigationRefused, this, &HtmlPane::navigationRefused, Qt::QueuedConnection);
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this, &HtmlPane::onProcessEnded, Qt::QueuedConnection);
}

HtmlPane::~HtmlPane() = default;

void HtmlPane::setInstallationFolder(const QString &folder)
{
    installationFolderSetting() = folder;
}

QString HtmlPane::installationFolder()
{
    const QString &folder = installationFolderSetting();
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

QUrl HtmlPane::resolveLink(const QString &href) const
{
    return url().resolved(QUrl(href));
}

bool HtmlPane::navigate(const QString &filePath)
{
    const QFileInfo file(filePath);
    if (!file.isFile()) {
        qWarning("HtmlPane: no page file %s", qPrintable(filePath));
        return false;
    }
    const QUrl url = QUrl::fromLocalFile(file.canonicalFilePath());
    if (!PaneFileRule::allows(url, installationFolder())) {
        qWarning("HtmlPane: %s lies outside the installation folder %s; not loaded",
                 qPrintable(filePath), qPrintable(installationFolder()));
        return false;
    }

    m_bodyStream->stop();
    m_queue->close();
    m_inputFence->leaveDocument();
    m_ready = false;
    m_loadSeq = m_queue->lastSeq();
    m_loadingFile = file.canonicalFilePath();
    m_bindings.clear();
    m_menuGate->clear();
    m_whenDrawn.clear(); // a document left is not drawn any more
    m_processEnded = false; // a new document gets a process of its own
    m_page->expectNavigation(url);
    QWebEngineView::load(url);
    return true;
}

void HtmlPane::onDocumentReady(const QString &url, const QString &bodyHtml, const QVariantMap &state)
{
    if (m_ready || canonicalFile(QUrl(url).toLocalFile()) != m_loadingFile)
        return; // a late report of a document that has been left already
    m_ready = true;
    m_state.startDocument(m_loadSeq);
    if (m_bodySeq <= m_loadSeq)
        m_bodyHtml = bodyHtml; // else the body the program set meanwhile is on its way
    m_state.reportFields(state.value(QStringLiteral("fields")).toMap(), 0);
    m_state.reportMetrics(state.value(QStringLiteral("metrics")).toMap());
    for (const QString &key : std::as_const(m_watched))
        m_queue->writeUnnumbered(QStringLiteral("watch"), {key});
    m_queue->open();
    m_inputFence->startDocument();
    Q_EMIT documentComplete();
}

void HtmlPane::onLinkReported(const QString &href, const QVariantList &keyedBox)
{
    QRect keyedAt;
    if (keyedBox.size() == 4) {
        // From the view's CSS pixels to the screen.
        const qreal zoom = zoomFactor();
        const QRectF box(keyedBox[0].toReal(), keyedBox[1].toReal(), keyedBox[2].toReal(), keyedBox[3].toReal());
        keyedAt = QRectF(box.topLeft() * zoom, box.size() * zoom).toAlignedRect().translated(mapToGlobal(QPoint(0, 0)));
    }
    Q_EMIT linkClicked(href, keyedAt);
}

void HtmlPane::setBodyHtml(const QString &html)
{
    m_bodyHtml = html;
    m_bodySeq = m_bodyStream->write(html);
    m_state.replaceBody(m_bodySeq);
    dropElementBindings();
}

void HtmlPane::setBodyPartSizes(qsizetype firstPart, qsizetype part)
{
    m_bodyStream->setPartSizes(firstPart, part);
}

void HtmlPane::setFieldValue(const QString &key, const QString &value)
{
    m_state.writeField(key, value, m_queue->write(QStringLiteral("value"), {key, value}));
}

void HtmlPane::setChecked(const QString &key, bool checked)
{
    m_state.writeField(key, checked, m_queue->write(QStringLiteral("checked"), {key, checked}));
}

void HtmlPane::focusElement(const QString &key)
{
    m_queue->write(QStringLiteral("focus"), {key});
}

void HtmlPane::selectElement(const QString &key)
{
    m_queue->write(QStringLiteral("select"), {key});
}

void HtmlPane::setScrollTop(int pixels)
{
    m_state.writeScrollTop(pixels, m_queue->write(QStringLiteral("scrollTop"), {pixels}));
}

void HtmlPane::watchElement(const QString &key)
{
    if (m_watched.contains(key))
        return;
    m_watched.append(key);
    if (m_ready)
        m_queue->writeUnnumbered(QStringLiteral("watch"), {key});
}

void HtmlPane::fetchVisibleText(std::function<void(const QString &)> answer)
{
    // Of the whole body: asked once its last part is on its way.
    m_bodyStream->afterParts([this, answer = std::move(answer)] {
        m_queue->ask(QStringLiteral("visibleText"), {},
                     [answer](const QVariant &value) { answer(value.toString()); });
    });
}

void HtmlPane::fetchSelectedText(std::function<void(const QString &)> answer)
{
    m_queue->ask(QStringLiteral("selectedText"), {},
                 [answer = std::move(answer)](const QVariant &value) { answer(value.toString()); });
}

struct HtmlPane::FieldRead {
    QStringList keys;
    int gate = 0;
    std::function<void(const QVariantMap &)> answer; // empty once answered
    QElapsedTimer sinceAsked;
    bool caughtUp = false; // the page has handled the input passed on before the read

    void deliver(const QVariantMap &fields)
    {
        if (const auto once = std::exchange(answer, nullptr))
            once(fields);
    }
};

void HtmlPane::fetchFields(const QStringList &keys, std::function<void(const QVariantMap &)> answer)
{
    auto read = std::make_shared<FieldRead>(FieldRead{keys, 0, std::move(answer), {}, false});
    read->sinceAsked.start();
    if (m_processEnded || (!m_ready && m_loadingFile.isEmpty())) {
        // The document's process has ended, or no document is shown or on its way: no page
        // will answer.
        QMetaObject::invokeMethod(this, [this, read] { answerFromRecord(read); }, Qt::QueuedConnection);
        return;
    }
    // The question waits behind the gate until the page has handled the input passed on so
    // far; what is written after the read waits behind the question.
    read->gate = m_queue->hold();
    m_pendingReads.push_back(read);
    m_inputFence->whenCaughtUp([queue = m_queue, read] {
        read->caughtUp = true;
        queue->release(read->gate);
    });
    m_queue->ask(QStringLiteral("fields"), {keys}, [this, read](const QVariant &value) {
        const QVariantMap page = value.toMap();
        QVariantMap fields;
        for (const QString &key : std::as_const(read->keys)) {
            const QVariant field = page.value(key);
            fields.insert(key, field.isNull() ? QVariant() : field);
        }
        forgetRead(read);
        read->deliver(fields);
    });
    QTimer::singleShot(m_fieldReadDeadlineMs, this, [this, read] { onReadDeadline(read); });
}

void HtmlPane::onReadDeadline(const std::shared_ptr<FieldRead> &read)
{
    if (!read->answer || read->caughtUp)
        return;
    // The page is waited for as long as it takes (a loaded machine can keep it for a long
    // time); only a page that has reported no input at all for a while may have lost the
    // marker the read waits for, so another one goes behind it.
    qint64 quiet = read->sinceAsked.elapsed();
    const qint64 sinceInput = m_inputFence->msSinceInputHandled();
    if (sinceInput >= 0)
        quiet = std::min(quiet, sinceInput);
    qint64 next = m_fieldReadDeadlineMs - quiet;
    if (next <= 0) {
        m_inputFence->sendMarkerAgain();
        next = m_fieldReadDeadlineMs;
    }
    QTimer::singleShot(int(next), this, [this, read] { onReadDeadline(read); });
}

void HtmlPane::answerFromRecord(const std::shared_ptr<FieldRead> &read)
{
    if (!read->answer)
        return;
    forgetRead(read);
    m_queue->release(read->gate);
    QVariantMap fields;
    for (const QString &key : std::as_const(read->keys))
        fields.insert(key, m_state.field(key));
    read->deliver(fields);
}

void HtmlPane::forgetRead(const std::shared_ptr<FieldRead> &read)
{
    m_pendingReads.erase(std::remove(m_pendingReads.begin(), m_pendingReads.end(), read), m_pendingReads.end());
}

void HtmlPane::onProcessEnded()
{
    // The page's process is gone, and with it every answer still due: the reads waiting for
    // the page are answered from the record.
    m_processEnded = true;
    const auto reads = std::exchange(m_pendingReads, {});
    if (!reads.empty())
        qWarning("HtmlPane: the page's process ended; field reads were answered from the pane's record");
    for (const auto &read : reads)
        answerFromRecord(read);
}

void HtmlPane::fetchFieldValue(const QString &key, std::function<void(const QString &)> answer)
{
    fetchFields({key}, [key, answer = std::move(answer)](const QVariantMap &fields) {
        answer(fields.value(key).toString());
    });
}

void HtmlPane::execEditCommand(EditCommand command)
{
    // Run by the document itself, so the command keeps its place among the writes.
    const char *name = "";
    switch (command) {
    case Cut:
        name = "cut";
        break;
    case Copy:
        name = "copy";
        break;
    case Paste:
        name = "paste";
        break;
    case Undo:
        name = "undo";
        break;
    case Redo:
        name = "redo";
        break;
    case SelectAll:
        name = "selectAll";
        break;
    case Delete:
        name = "delete";
        break;
    }
    // A select-all or a copy takes the whole body, so it waits for the last part.
    m_bodyStream->afterParts(
        [this, name] { m_queue->writeUnnumbered(QStringLiteral("edit"), {QString::fromLatin1(name)}); });
}

void HtmlPane::whenDrawn(std::function<void()> drawn)
{
    const qint64 token = m_nextDrawnToken++;
    m_whenDrawn.emplace(token, std::move(drawn));
    m_queue->writeUnnumbered(QStringLiteral("drawn"), {token});
}

void HtmlPane::onFrameDrawn(qint64 token)
{
    const auto it = m_whenDrawn.find(token);
    if (it == m_whenDrawn.end())
        return;
    const std::function<void()> drawn = std::move(it->second);
    m_whenDrawn.erase(it);
    drawn();
}

clsForward *HtmlPane::bindPageEvent(const QString &elementKey, PageEvent event, QObject *target,
                                    const QString &methodName)
{
    for (auto it = m_bindings.begin(); it != m_bindings.end(); ++it) {
        if (it->second.elementKey == elementKey && it->second.event == event) {
            m_queue->writeUnnumbered(QStringLiteral("unbind"), {it->first});
            m_bindings.erase(it);
            break;
        }
    }
    const int id = m_nextBindingId++;
    auto forwarder = std::make_unique<clsForward>();
    forwarder->Set_Destination(target, methodName);
    clsForward *result = forwarder.get();
    m_bindings.emplace(id, Binding{elementKey, event, std::move(forwarder)});
    m_queue->writeUnnumbered(QStringLiteral("bind"),
                             {id, elementKey, QString::fromLatin1(eventName(event))});
    return result;
}

bool HtmlPane::isSynced() const
{
    return m_ready && m_queue->isSynced() && !m_bodyStream->isActive();
}

void HtmlPane::onBatchApplied(const QVariantMap &state)
{
    const qint64 appliedSeq = state.value(QStringLiteral("seq")).toLongLong();
    // After parts of a long body alone the page leaves the fields out: they are as they were.
    const QVariant fields = state.value(QStringLiteral("fields"));
    if (!fields.isNull())
        m_state.reportFields(fields.toMap(), appliedSeq);
    m_state.reportMetrics(state.value(QStringLiteral("metrics")).toMap());
    const bool partShown = m_bodyStream->applied(appliedSeq);
    Q_EMIT metricsChanged();
    if (partShown)
        Q_EMIT bodyPartShown();
    if (isSynced())
        Q_EMIT synced();
}

void HtmlPane::onFieldReported(const QString &key, const QVariant &value, qint64 appliedSeq)
{
    if (!m_ready)
        return;
    m_state.reportField(key, value, appliedSeq);
    if (m_state.field(key) != value)
        return; // the program wrote the field after the page's report was sent
    if (value.typeId() == QMetaType::Bool)
        Q_EMIT checkedChanged(key, value.toBool());
    else
        Q_EMIT fieldEdited(key, value.toString());
}

void HtmlPane::onInputReported(const QString &markerKey)
{
    if (m_ready)
        m_inputFence->inputHandled(markerKey);
}

void HtmlPane::onMetricsReported(const QVariantMap &metrics)
{
    if (!m_ready)
        return;
    m_state.reportMetrics(metrics);
    Q_EMIT metricsChanged();
}

bool HtmlPane::runBindings(const QVariantList &bindingIds)
{
    bool allow = true;
    for (const QVariant &id : bindingIds) {
        const auto it = m_bindings.find(id.toInt());
        if (it == m_bindings.end())
            continue;
        // The called method may rebind (and so drop this forwarder): call a copy.
        const clsForward forwarder = *it->second.forwarder;
        bool ok = false;
        const QVariant result = forwarder.My_Default_Method(&ok);
        if (!ok)
            qWarning("HtmlPane: page event handler %s could not be called",
                     qPrintable(forwarder.methodName()));
        else if (result.metaType().id() == QMetaType::Bool && !result.toBool())
            allow = false;
    }
    return allow;
}

void HtmlPane::onContextMenuReported(const QVariantList &bindingIds)
{
    if (m_ready)
        m_menuGate->addVerdict(runBindings(bindingIds));
}

void HtmlPane::onPageEventsReported(const QVariantList &bindingIds)
{
    if (m_ready)
        runBindings(bindingIds);
}

void HtmlPane::contextMenuEvent(QContextMenuEvent *event)
{
    // Called from inside the web engine: decide later, once the page's verdict is in. Before
    // the document is ready there are no bindings and no verdict to wait for.
    const QPoint position = event->globalPos();
    const bool ready = m_ready;
    QMetaObject::invokeMethod(this, [this, position, ready] {
        if (ready)
            m_menuGate->addRequest(position);
        else
            showBrowserMenu(position);
    }, Qt::QueuedConnection);
}

void HtmlPane::showBrowserMenu(const QPoint &globalPosition)
{
    if (QMenu *menu = createStandardContextMenu()) {
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(globalPosition);
    }
}

void HtmlPane::dropElementBindings()
{
    for (auto it = m_bindings.begin(); it != m_bindings.end();) {
        if (it->second.elementKey.isEmpty())
            ++it;
        else
            it = m_bindings.erase(it);
    }
}
