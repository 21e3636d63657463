#pragma once

#include "SkinConfiguration.h"

#include <QWidget>
#include <functional>
#include <memory>

class AboutWindow;
class CommandBar;
class EditorPanel;
class HScroll;
class HtmlPane;
class QLabel;
class QMenuBar;
class QToolBar;
class ShiftAltEscape;
class StartPanel;

// The editor's one window: menu bar and tool bar (one CommandBar), the work area holding the
// entry page, the preview page over it, the record navigator strip and the panels, and the
// status bar with the open file's path and the busy note. It has a fixed size and no commands
// of its own: what the user chooses arrives as signals, and the editor's commands change what
// it shows. A right click on the entry page opens the Edit menu; on the preview, nothing.
class EditorWindow : public QWidget
{
    Q_OBJECT
public:
    enum class Panel { Start, Overwrite, Error, Delete };

    // Pictures are read from `programFolder` + "ui/".
    explicit EditorWindow(const QString &programFolder, QWidget *parent = nullptr);
    ~EditorWindow() override;

    // Builds the "Dark Metal" skin from the window's font and the two skin bitmaps and keeps
    // it as the window's skin; attachSkin() applies it.
    void SelectNewSkin();
    void attachSkin();
    const SkinConfiguration &skin() const { return m_skin; }

    CommandBar *commands() const { return m_commands; }
    QMenuBar *menuBar() const { return m_menuBar; }
    QToolBar *toolBar() const { return m_toolBar; }
    HtmlPane *entryPane() const { return m_entryPane; }
    HtmlPane *previewPane() const { return m_previewPane; }
    HScroll *navigator() const { return m_navigator; }

    // The closed-document and open-document states: the 31 commands that need an open file
    // off or on. Nothing else changes, but while the preview shows, the commands that edit
    // stay off: they would act on the entry page hidden under it.
    void GUANBIZHUANGTAI();
    void DAKAIZHUANGTAI();
    // The 21 commands that edit the record or the entry page, on (edit view) or off.
    void setEditCommandsEnabled(bool enabled);

    // The record navigator, set without raising navigatorChanged().
    void setNavigator(int min, int max, int value);
    void setNavigatorValue(int value);
    void setNavigatorEnabled(bool enabled);
    // The counter beside the navigator: "value/max".
    void showCounter(int value, int max);
    QString counterText() const;

    // The direction marks of the menu and the tool bar: 日汉 for false, 汉日 for true.
    void setDirectionMarks(bool chineseToJapanese);
    // The marks of the view buttons: the edit view's or the preview view's.
    void setViewMarks(bool preview);
    // The preview page over the entry page, or the entry page uncovered; the keyboard goes
    // with what shows.
    void setPreviewShown(bool shown);
    bool isPreviewShown() const;

    void showPanel(Panel panel);
    void hidePanel(Panel panel);
    bool isPanelShown(Panel panel) const;
    StartPanel *startPanel() const { return m_startPanel; }
    EditorPanel *panel(Panel panel) const;
    // The error panel with the reason it was shown for.
    void showError(const QString &reason);

    void setStatusPath(const QString &path);
    QString statusPath() const { return m_statusPath; }
    // The busy note, painted at once.
    void setBusy(bool busy);
    bool isBusy() const;

    // The About box, shown without waiting for it; closing the window closes it.
    void showAbout();
    AboutWindow *about() const { return m_about.get(); }

    // Where the window opens when first shown: centred on its screen, or beside an editor
    // window there that holds the file this one was started on.
    void setOpensBesideAnother(bool beside) { m_besideAnother = beside; }

    // Closing the window asks `handler` (the editor writes the page back first); closeNow()
    // then closes it for good. Without a handler the window simply closes.
    void setCloseHandler(std::function<void()> handler) { m_closeHandler = std::move(handler); }
    void closeNow();

public Q_SLOTS:
    // Called by the pages' context-menu events: the entry page pops the Edit menu up at the
    // mouse pointer, the preview none; both keep the browser's own menu away.
    bool ContentMenu();
    bool ContentMenu2();

Q_SIGNALS:
    void commandChosen(const QString &key);
    // The user moved the record navigator to `value`.
    void navigatorChanged(int value);
    void panelAnswered(EditorWindow::Panel panel, int button);
    void newChosen();
    void openChosen();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildBars();
    void buildWorkArea();
    void buildStatusBar();
    void addPanel(Panel panel, EditorPanel *widget);
    // Centred on the screen, or beside another editor (setOpensBesideAnother), off the
    // other editors.
    void place();

    QString m_pictureFolder;
    CommandBar *m_commands;
    SkinConfiguration m_skin;
    QMenuBar *m_menuBar = nullptr;
    QToolBar *m_toolBar = nullptr;
    QWidget *m_workArea = nullptr;
    HtmlPane *m_entryPane = nullptr;
    HtmlPane *m_previewPane = nullptr;
    QWidget *m_navigatorStrip = nullptr;
    HScroll *m_navigator = nullptr;
    QLabel *m_counter = nullptr;
    StartPanel *m_startPanel = nullptr;
    EditorPanel *m_overwritePanel = nullptr;
    EditorPanel *m_errorPanel = nullptr;
    EditorPanel *m_deletePanel = nullptr;
    QWidget *m_statusBar = nullptr;
    QLabel *m_statusLine = nullptr;
    QLabel *m_busyNote = nullptr;
    ShiftAltEscape *m_shiftAlt = nullptr;
    std::unique_ptr<AboutWindow> m_about;
    QString m_statusPath;
    bool m_settingNavigator = false;
    bool m_placed = false;
    bool m_besideAnother = false;
    bool m_closeAllowed = false;
    std::function<void()> m_closeHandler;
};
