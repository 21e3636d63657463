#pragma once

#include "PaneState.h"

#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QVariantMap>
#include <QWebEngineView>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class clsForward;
class ContextMenuGate;
class PaneBridge;
class PaneBodyStream;
class PaneCommandQueue;
class PaneInputFence;
class PanePage;

// An HTML view for the program's own pages, shown from the installation folder.
//
// The page runs no script of its own; the pane's script and web channel (application world)
// do the work. A link click never navigates: it arrives as linkClicked() with the exact text
// of the href attribute ("|RIHAN-...|KEY-..." stays as written). Enter or Space on the marked
// link (the one with the keyboard's focus) follows it in the same way; Enter anywhere else
// (a text field, the page itself) arrives as enterPressed(). Only navigate() loads a
// document, and only a page file inside installationFolder(); jumps to an anchor of the shown
// document are let through; requests for anything but regular files inside the installation
// folder are blocked before anything is opened (see PaneFileRule).
//
// Reading and writing:
// - bodyHtml() answers with the body the program last set (or the body the loaded page came
//   with), without asking the browser.
// - Field values (a text field's text, a checkbox's tick), scroll position and the offsets of
//   watched elements are kept up to date by the page (it reports typing, clicks, scrolling and
//   layout changes), so fieldValue(), isChecked(), scrollTop() and elementOffsets() answer at
//   once; what the program writes counts at once as well. A report is always a little behind
//   the user, though: a key typed a moment ago may not be in them yet.
// - fetchFields() reads fields from the page itself, with every key, input-method commit and
//   click that reached the pane before the read in the answer. Use it wherever the program
//   acts on what the user typed (Enter in a search box, writing a form into a record).
// - Visible text and the selection are asked for with a callback.
// Writes made before the document is ready wait and are applied, in order, once it is.
//
// What shows: a page file whose body holds placeholders ("[@TXT]", "[@L]", ...) is a template
// for the program to fill; nothing of it is drawn, and it takes no click or focus, until the
// program's first setBodyHtml(). Every other page shows as it loads. The element that keys
// go to carries a focus mark (a solid outline) that no page style takes away.
//
// Elements are named by a key: an element id, or else an element name (as the page's "all"
// collection finds them). The empty key names the document body.
//
// Everything that comes from the page (signals, forwarded page events, answers) reaches the
// program queued, never from inside a web engine callback, so handlers may pop up menus,
// open dialogs or run event loops.
//
// Typical use:
//   HtmlPane::setInstallationFolder(installRoot);            // once, at start-up
//   connect(pane, &HtmlPane::linkClicked, window, &Window::followLink);
//   connect(pane, &HtmlPane::documentComplete, window, [=] {
//       pane->bindPageEvent({}, HtmlPane::ContextMenu, window, QStringLiteral("ContentMenu"));
//   });
//   pane->navigate(installRoot + QStringLiteral("ui/indexb.htm"));
//   pane->setBodyHtml(html);                                  // bodyHtml() answers it at once
//   pane->setFieldValue(QStringLiteral("T1"), word);          // fieldValue() likewise
//   pane->fetchFields({QStringLiteral("T1"), QStringLiteral("C1")}, [=](const QVariantMap &f) {
//       save(f.value(QStringLiteral("T1")).toString(), f.value(QStringLiteral("C1")).toBool());
//   });
class HtmlPane : public QWebEngineView
{
    Q_OBJECT
public:
    // The browser's edit commands that the programs' menus and keys run.
    enum EditCommand {
        Cut = 11,
        Copy = 12,
        Paste = 13,
        Undo = 15,
        Redo = 16,
        SelectAll = 17,
        Delete = 33,
    };
    Q_ENUM(EditCommand)

    enum PageEvent {
        ContextMenu, // oncontextmenu: a false result keeps the browser's own menu away
        MouseOver,   // onmouseover
        MouseOut,    // onmouseout
    };
    Q_ENUM(PageEvent)

    // Which browser page process draws the pane. Where the program has the browser keep one
    // process per site (`LightPanes`), the Shared panes of the program are drawn by one
    // process; a pane with a process of its own (the page where long lists and entries are
    // laid out) holds up no other pane while it works, and a pane made to replace it starts
    // in a new process. Elsewhere every pane has its own process either way.
    enum class PageProcess { Shared, Own };

    explicit HtmlPane(QWidget *parent = nullptr, PageProcess process = PageProcess::Shared);
    ~HtmlPane() override;

    // The folder from which panes may load pages: the installation folder. Set once at
    // start-up (the editor, the manager and the drill pass the folder above their own).
    // Until set, it is the folder of the running program.
    static void setInstallationFolder(const QString &folder);
    static QString installationFolder();

    // Loads the page file `filePath`. Refuses (returns false, loads nothing, warns) a path
    // that is no file or lies outside installationFolder(). documentComplete() follows.
    bool navigate(const QString &filePath);
    // True from documentComplete() until the next navigate().
    bool isDocumentReady() const { return m_ready; }
    // `href` of a link in the shown document, resolved against the document's address as the
    // browser would (for links that name files, such as the help pages' plain links).
    QUrl resolveLink(const QString &href) const;

    QString bodyHtml() const { return m_bodyHtml; }
    // A long body (a list of thousands of rows) goes to the page in parts: the first screen
    // at once, the rest a part at a time while the page stays free for clicks and keys (see
    // bodyPartShown()). Rows out of view are laid out only when they come into view; the
    // visible text, the selected text and a copy still hold the whole body. Visible text and
    // edit commands asked for meanwhile wait until all of it is in; a new body or document
    // stops the parts still to come.
    void setBodyHtml(const QString &html);
    // How long bodies are cut (0 sends every body whole): the first cut after `firstPart`
    // characters, the others `part` characters apart.
    void setBodyPartSizes(qsizetype firstPart, qsizetype part);

    // Fields are the document's input, textarea and select elements. A text field's value is
    // its text; a checkbox has no text, but is ticked or not.
    bool hasField(const QString &key) const { return m_state.hasField(key); }
    QString fieldValue(const QString &key) const { return m_state.fieldValue(key); }
    void setFieldValue(const QString &key, const QString &value);
    bool isChecked(const QString &key) const { return m_state.isChecked(key); }
    void setChecked(const QString &key, bool checked);
    // The element's focus() and select(), as the page's script calls them. The pane widget's
    // own keyboard focus is QWidget::setFocus().
    void focusElement(const QString &key);
    void selectElement(const QString &key);

    // The document's scrollTop and scrollHeight, in pixels.
    int scrollTop() const { return m_state.scrollTop(); }
    void setScrollTop(int pixels);
    int scrollHeight() const { return m_state.scrollHeight(); }

    // Reports offsetLeft, offsetTop, offsetWidth and offsetHeight of the element from now on,
    // in this and every later document. elementOffsets() is empty while the element is not
    // there or not yet measured.
    void watchElement(const QString &key);
    std::optional<QRect> elementOffsets(const QString &key) const { return m_state.elementOffsets(key); }

    // The body's innerText / the selected text (inside the focused input field when it has a
    // selection, else the document's selection). `answer` runs later, on the GUI thread, after
    // every earlier write has been applied; it is not called if the pane is destroyed first.
    void fetchVisibleText(std::function<void(const QString &)> answer);
    void fetchSelectedText(std::function<void(const QString &)> answer);
    // The fields `keys` as the page holds them, in one answer: each key maps to the text of a
    // text field, to a bool for a checkbox (ticked or not), or to a null QVariant when it
    // names no field. Guaranteed in the answer: every write made before the read, and every
    // key, input-method commit and mouse click that the shown document received before the
    // read (also those of the same event-loop turn, and the key whose handler asks). Writes
    // made after the read are not in it. `answer` runs later, exactly once, on the GUI thread.
    // The page is waited for as long as it takes: a slow page or a loaded machine delays the
    // answer, never makes it wrong. Only where no page can answer (no document shown or
    // loading, or the document's process has ended) does the answer come from the pane's own
    // record (as fieldValue() and isChecked() have it). It is not called if the pane is
    // destroyed first.
    void fetchFields(const QStringList &keys, std::function<void(const QVariantMap &)> answer);
    // How long a read waits on a page that reports no input at all before it sends the page
    // a second marker (see PaneInputFence), in case the first was lost; the wait goes on.
    void setFieldReadDeadline(int ms) { m_fieldReadDeadlineMs = ms; }
    // fetchFields() of one text field: its text, or a null string when there is no such field.
    void fetchFieldValue(const QString &key, std::function<void(const QString &)> answer);

    // Runs a browser edit command on the document, after every earlier write.
    void execEditCommand(EditCommand command);

    // Binds `event` of the element `elementKey` (empty: the body) to the public slot or
    // Q_INVOKABLE method `methodName` of `target`, through a new forwarder that replaces any
    // earlier one of that element and event. Bindings last until the next navigate(); those of
    // elements inside the body also end when the body is replaced. Returns the forwarder,
    // owned by the pane.
    clsForward *bindPageEvent(const QString &elementKey, PageEvent event, QObject *target,
                              const QString &methodName);

    // Every write so far has been applied (a long body's last part too) and the measurements
    // are those of the result.
    bool isSynced() const;

    // Runs `drawn` once the browser has drawn the document with every write queued before this
    // call (of a long body, the parts sent by then): the frame after them has been made, and
    // the pane paints it at the latest a moment later. Not called while the pane is hidden,
    // nor when the document is replaced or the pane destroyed first.
    void whenDrawn(std::function<void()> drawn);

Q_SIGNALS:
    // A link was clicked; `href` is the attribute's text, exactly as written in the page.
    // `keyedAt`: where the link stands on the screen when the keyboard followed it (Enter, or
    // Space); a null rectangle for a click of the mouse.
    void linkClicked(const QString &href, const QRect &keyedAt = QRect());
    // Enter was typed where no link or control of the page takes it: in a text field, or with
    // nothing focused. The browser does nothing more with it.
    void enterPressed();
    // A page loaded by navigate() is complete; once per load.
    void documentComplete();
    // The user changed a text field (typing, pasting, choosing).
    void fieldEdited(const QString &key, const QString &value);
    // The user ticked or cleared a checkbox.
    void checkedChanged(const QString &key, bool checked);
    // Scroll position or watched offsets changed.
    void metricsChanged();
    // The page has caught up with every write (see isSynced()).
    void synced();
    // A part of a long body has been put into the page; more may follow.
    void bodyPartShown();
    // A navigation the pane did not ask for was refused.
    void navigationRefused(const QUrl &url);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // The pane loads only through navigate().
    using QWebEngineView::load;
    using QWebEngineView::setUrl;
    using QWebEngineView::setHtml;
    using QWebEngineView::setContent;
    using QWebEngineView::setPage;

    struct FieldRead;
    struct Binding {
        QString elementKey;
        PageEvent event;
        std::unique_ptr<clsForward> forwarder;
    };

    void onDocumentReady(const QString &url, const QString &bodyHtml, const QVariantMap &state);
    void onLinkReported(const QString &href, const QVariantList &keyedBox);
    void onBatchApplied(const QVariantMap &state);
    void onFieldReported(const QString &key, const QVariant &value, qint64 appliedSeq);
    void onInputReported(const QString &markerKey);
    void onReadDeadline(const std::shared_ptr<FieldRead> &read);
    void answerFromRecord(const std::shared_ptr<FieldRead> &read);
    void forgetRead(const std::shared_ptr<FieldRead> &read);
    void onProcessEnded();
    void onMetricsReported(const QVariantMap &metrics);
    void onContextMenuReported(const QVariantList &bindingIds);
    void onPageEventsReported(const QVariantList &bindingIds);
    void onFrameDrawn(qint64 token);
    bool runBindings(const QVariantList &bindingIds);
    void showBrowserMenu(const QPoint &globalPosition);
    void dropElementBindings();

    PanePage *m_page;
    PaneBridge *m_bridge;
    PaneCommandQueue *m_queue;
    std::unique_ptr<PaneBodyStream> m_bodyStream;
    ContextMenuGate *m_menuGate;
    PaneInputFence *m_inputFence;
    PaneState m_state;
    QString m_bodyHtml;
    qint64 m_bodySeq = 0;
    qint64 m_loadSeq = 0;
    QString m_loadingFile;
    bool m_ready = false;
    QStringList m_watched;
    std::map<int, Binding> m_bindings;
    int m_nextBindingId = 1;
    std::map<qint64, std::function<void()>> m_whenDrawn; // by the token the page reports
    qint64 m_nextDrawnToken = 1;
    int m_fieldReadDeadlineMs = 5000;
    std::vector<std::shared_ptr<FieldRead>> m_pendingReads; // waiting for the page's answer
    bool m_processEnded = false; // the shown document's process has ended
};
