/*
 * Builds the fixed-size editor window and passes the user's actions on as signals, while the state
 * it shows is set from outside through its methods. The constructor makes the bars, the work area
 * with its stacked pages and panels, and the status bar; SelectNewSkin must then run before
 * attachSkin, which uses the colours it loads. Switching the view, marking it and enabling its
 * commands are separate calls that the caller has to combine. A close request goes to the close
 * handler first, and closeNow carries it out.
 */
#include "EditorWindow.h"

#include "AboutWindow.h"
#include "CjkFont.h"
#include "CommandBar.h"
#include "EditorButtons.h"
#include "EditorGeometry.h"
#include "EditorIcons.h"
#include "EditorPlacement.h"
#include "EditorPanel.h"
#include "HScroll.h"
#include "HtmlPane.h"
#include "KeyHook.h"
#include "PictureFile.h"
#include "ProgramWindows.h"
#include "ShiftAltEscape.h"
#include "Skin.h"
#include "StartPanel.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QCloseEvent>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMenuBar>
#include <QPalette>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

using namespace EditorGeometry;

namespace {

// "宋体" 9 point, as the bars were designed; the CJK font installed here stands in for it.
QFont barFont()
{
    QFont font = CjkFont::simSun();
    font.setPointSize(9);
    return font;
}

const QString AboutTitle = QStringLiteral("关于 YomiraEdit");
const QString AboutText = QStringLiteral(
    "<h3>YomiraEdit 词库编辑器</h3>"
    "<p>用来建立和编辑自己的日汉、汉日词库文件。一条一条录入词条，"
    "随时可以切换到预览视图，看看它在 Yomira 词典里的样子。</p>"
    "<p>把编辑好的词库文件放进 Yomira 的 Shelvar/dict 文件夹，词典下次启动时就会收入。</p>");

// The row is the direction, 0 for 日汉 and 1 for 汉日, and holds the tool bar key and the menu key of
// the same choice. The row number must match the one setDirectionMarks derives from its flag.
const QString DirectionKeys[2][2] = {
    {QStringLiteral("TOOLBAR:日汉"), QStringLiteral("MENU:DICT:日汉")},
    {QStringLiteral("TOOLBAR:汉日"), QStringLiteral("MENU:DICT:汉日")},
};

} // namespace

// With CustomizeWindowHint the window gets just the title bar parts named here, so it has no
// minimise or maximise button.
EditorWindow::EditorWindow(const QString &programFolder, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_pictureFolder(programFolder + QStringLiteral("ui/"))
    , m_commands(new CommandBar(this))
{
    setWindowTitle(QStringLiteral("YomiraEdit 词库编辑器"));
    // The client area of 6420 by 4800 twips comes to 428 by 320 logical pixels.
    setFixedSize(px(Client).size());
    setFont(barFont());
    const QImage icon = readPicture(m_pictureFolder + QStringLiteral("yomiraedit.png"));
    // A picture that cannot be read leaves the default icon in place.
    if (!icon.isNull())
        setWindowIcon(QIcon(QPixmap::fromImage(icon)));

    buildBars();
    buildWorkArea();
    buildStatusBar();
    m_shiftAlt = new ShiftAltEscape(this);
    m_about = std::make_unique<AboutWindow>(AboutTitle, AboutText, this);

    // Each page is loaded once; later content replaces only its body, which keeps the
    // binding of the body's context menu.
    connect(m_entryPane, &HtmlPane::documentComplete, this, [this] {
        // The handler is named as text, so the compiler does not notice when ContentMenu is
        // renamed. The same holds for ContentMenu2 below. Both connections must exist before the
        // pages are loaded, or the first documentComplete would be missed.
        m_entryPane->bindPageEvent(QString(), HtmlPane::ContextMenu, this, QStringLiteral("ContentMenu"));
    });
    connect(m_previewPane, &HtmlPane::documentComplete, this, [this] {
        m_previewPane->bindPageEvent(QString(), HtmlPane::ContextMenu, this, QStringLiteral("ContentMenu2"));
    });
}

// Defined here because destroying m_about needs the complete AboutWindow type.
EditorWindow::~EditorWindow() = default;

void EditorWindow::SelectNewSkin()
{
    // Takes the window's font, so it relies on the constructor having set it. This fills m_skin
    // and changes nothing on screen until attachSkin runs.
    m_skin = SkinConfiguration::darkMetal(font(), readPicture(m_pictureFolder + QStringLiteral("001.bmp")),
                                          readPicture(m_pictureFolder + QStringLiteral("002.bmp")));
}

void EditorWindow::attachSkin()
{
    Skin::attach(this, m_skin);
    // Between the work area and the status bar the window's own face shows: keep it light.
    QPalette light = palette();
    light.setColor(QPalette::Window, QColor(0xee, 0xee, 0xee));
    setPalette(light);
    // The menu bar in the skin's menu colours; the tool bar stays light under its pictures.
    m_menuBar->setStyleSheet(
        QStringLiteral("QMenuBar { background: %1; color: %2; border: none; }"
                       "QMenuBar::item { padding: 1px 7px; background: transparent; }"
                       "QMenuBar::item:selected, QMenuBar::item:pressed { background: %3; color: %4; }")
            .arg(m_skin.MenuBackgroundColor.name(), m_skin.ActiveMenuColorOver.name(),
                 m_skin.ActiveMenuColor.name(), m_skin.ActiveCaptionColor.name()));
    m_toolBar->setStyleSheet(QStringLiteral(
        "QToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f7f8f8, stop:1 #dde1e3);"
        " border: none; border-bottom: 1px solid #b9c0c4; spacing: 1px; padding: 1px 2px; }"
        "QToolBar::separator { width: 1px; background: #b9c0c4; margin: 3px 3px; }"
        "QToolButton { border: 1px solid transparent; border-radius: 2px; padding: 1px; }"
        "QToolButton:hover { border-color: #39b767; background: #e4f4ea; }"
        "QToolButton:checked { border-color: #8fb9a0; background: #d3eddc; }"));
}

void EditorWindow::buildBars()
{
    m_commands->setFont(barFont());
    m_commands->setIcons(EditorIcons());
    // The commands are added before the bars are built from them. The names MENU and TOOLBAR
    // passed below are the first part of keys such as MENU:EDIT and TOOLBAR:编辑.
    EditorButtons::addTo(*m_commands);
    connect(m_commands, &CommandBar::buttonClick, this, &EditorWindow::commandChosen);

    m_menuBar = m_commands->buildMenuBar(QStringLiteral("MENU"), this);
    // On a desktop with a global menu bar a native one would leave the window, and the strip
    // reserved for it here would stay empty.
    m_menuBar->setNativeMenuBar(false);
    m_menuBar->setGeometry(px(MenuBar));
    m_toolBar = m_commands->buildToolBar(QStringLiteral("TOOLBAR"), this);
    // Pictures only: fourteen captions would not fit the window's width; the menus name them.
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolBar->setGeometry(px(ToolBar));
}

void EditorWindow::buildWorkArea()
{
    // Children stack in the order they are made: the entry page at the bottom, then the
    // preview page, the navigator strip, then the start, overwrite, error and delete panels.
    m_workArea = new QWidget(this);
    // The object name serves the style sheet's selector, which confines the white background to
    // this widget instead of handing it down to the pages and panels inside.
    m_workArea->setObjectName(QStringLiteral("Picture1"));
    m_workArea->setGeometry(px(WorkArea));
    m_workArea->setAttribute(Qt::WA_StyledBackground);
    m_workArea->setStyleSheet(QStringLiteral("#Picture1 { background: #ffffff; }"));

    m_entryPane = new HtmlPane(m_workArea);
    // In pixels the pane is 467 wide and starts at -7, so its right edge lies at 460 while the
    // work area ends at 428. That puts the page's scroll bar out of sight.
    m_entryPane->setGeometry(px(EntryPane));

    m_previewPane = new HtmlPane(m_workArea);
    m_previewPane->setGeometry(px(PreviewPane));
    // Hidden explicitly, because isPreviewShown reads this flag and a child would otherwise appear
    // together with its window.
    m_previewPane->hide();

    m_navigatorStrip = new QWidget(m_workArea);
    m_navigatorStrip->setObjectName(QStringLiteral("Picture2"));
    m_navigatorStrip->setAttribute(Qt::WA_StyledBackground);
    m_navigatorStrip->setStyleSheet(QStringLiteral("#Picture2 { background: #ffffff; }"));
    m_navigatorStrip->setGeometry(px(NavigatorStrip));
    m_navigator = new HScroll(m_navigatorStrip);
    m_navigator->setGeometry(px(Navigator));
    // A range from 1 to 1 leaves the thumb nowhere to go until setNavigator gives it a real one.
    m_navigator->setMax(1);
    m_navigator->setMin(1);
    m_navigator->setSmallChange(1);
    m_navigator->setLargeChange(1);
    // Connected after the initial range is set, so those settings send nothing out. Later settings
    // made by the program are held back by m_settingNavigator.
    connect(m_navigator, &HScroll::Change, this, [this] {
        if (!m_settingNavigator)
            Q_EMIT navigatorChanged(m_navigator->value());
    });
    m_counter = new QLabel(m_navigatorStrip);
    m_counter->setObjectName(QStringLiteral("counter"));
    m_counter->setGeometry(px(Counter));
    m_counter->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_startPanel = new StartPanel(m_pictureFolder, m_workArea);
    connect(m_startPanel, &StartPanel::newChosen, this, &EditorWindow::newChosen);
    connect(m_startPanel, &StartPanel::openChosen, this, &EditorWindow::openChosen);
    // The number after the button captions is the answer Escape gives: 1 is 否 for overwriting and
    // deleting, and 0 is the error panel's single button.
    addPanel(Panel::Overwrite, m_overwritePanel = new EditorPanel(QStringLiteral("信息"),
        QStringLiteral("文件已经存在，是否覆盖？"), {QStringLiteral("是"), QStringLiteral("否")}, 1, m_workArea));
    addPanel(Panel::Error, m_errorPanel = new EditorPanel(QStringLiteral("错误"),
        QStringLiteral("此操作遇到了错误。"), {QStringLiteral("确定")}, 0, m_workArea));
    addPanel(Panel::Delete, m_deletePanel = new EditorPanel(QStringLiteral("请确认删除"),
        QStringLiteral("您是否决定要删除此记录？注意，该操作不可撤销。"),
        {QStringLiteral("是"), QStringLiteral("否")}, 1, m_workArea));
}

void EditorWindow::addPanel(Panel panel, EditorPanel *widget)
{
    // Without this the panel would come up with the window. The connection adds the panel's
    // identity to the button index, so one signal serves the three panels.
    widget->hide();
    connect(widget, &EditorPanel::answered, this, [this, panel](int button) { Q_EMIT panelAnswered(panel, button); });
}

void EditorWindow::buildStatusBar()
{
    m_statusBar = new QWidget(this);
    m_statusBar->setObjectName(QStringLiteral("Picture6"));
    m_statusBar->setAttribute(Qt::WA_StyledBackground);
    m_statusBar->setStyleSheet(QStringLiteral("#Picture6 { background: %1; }").arg(QLatin1String(PanelColour)));
    m_statusBar->setGeometry(px(StatusBar));
    m_statusLine = new QLabel(m_statusBar);
    m_statusLine->setGeometry(px(StatusLine));
    m_busyNote = new QLabel(QStringLiteral("工作中..."), m_statusBar);
    m_busyNote->setGeometry(px(BusyNote));
    m_busyNote->setStyleSheet(QStringLiteral("color: #2f9c57;"));
    m_busyNote->hide();
}

// Disables the commands that need an open file; DAKAIZHUANGTAI is the counterpart.
void EditorWindow::GUANBIZHUANGTAI()
{
    for (const QString &key : EditorButtons::fileDependent())
        m_commands->setEnabled(key, false);
}

void EditorWindow::DAKAIZHUANGTAI()
{
    for (const QString &key : EditorButtons::fileDependent())
        m_commands->setEnabled(key, true);
    // This has to follow the loop, which would otherwise enable again any editing command that is
    // also in the file-dependent set while the preview covers the page.
    if (isPreviewShown())
        setEditCommandsEnabled(false);
}

void EditorWindow::setEditCommandsEnabled(bool enabled)
{
    for (const QString &key : EditorButtons::editOnly())
        m_commands->setEnabled(key, enabled);
}

void EditorWindow::setNavigator(int min, int max, int value)
{
    // Programmatic settings never count as the user's move, also when a new range changes
    // the thumb's length.
    m_settingNavigator = true;
    // The range is set before the value. Going from 1..1 to 1..20 at record 7, the 7 arrives when
    // the range already holds it.
    m_navigator->setMax(max);
    m_navigator->setMin(min);
    m_navigator->setValue(value);
    m_settingNavigator = false;
}

void EditorWindow::setNavigatorValue(int value)
{
    // The flag works as long as Change is handled while setValue is still running; with a queued
    // connection it would already be cleared.
    m_settingNavigator = true;
    m_navigator->setValue(value);
    m_settingNavigator = false;
}

void EditorWindow::setNavigatorEnabled(bool enabled)
{
    m_navigator->setEnabled(enabled);
}

void EditorWindow::showCounter(int value, int max)
{
    const QString text = QString::number(value) + QLatin1Char('/') + QString::number(max);
    // The counter's place is fixed: a count of many digits is drawn smaller, never cut.
    QFont font = m_navigatorStrip->font();
    // A font sized in pixels reports a point size of -1, which the loop below could not reduce.
    // QFontInfo gives the size really in use.
    if (font.pointSizeF() <= 0)
        font.setPointSizeF(QFontInfo(font).pointSizeF());
    // Starts from the strip's font at each call, so a shorter count gets its full size back. The
    // size drops by half a point at a time and the loop ends at 5 points: from 9 that is at most
    // eight steps.
    while (QFontMetrics(font).horizontalAdvance(text) > m_counter->contentsRect().width() && font.pointSizeF() > 5)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    m_counter->setFont(font);
    m_counter->setText(text);
}

QString EditorWindow::counterText() const
{
    return m_counter->text();
}

void EditorWindow::setDirectionMarks(bool chineseToJapanese)
{
    const int on = chineseToJapanese ? 1 : 0;
    for (const QString &key : DirectionKeys[on])
        m_commands->setChecked(key, true);
    for (const QString &key : DirectionKeys[1 - on])
        m_commands->setChecked(key, false);
}

void EditorWindow::setViewMarks(bool preview)
{
    m_commands->setChecked(QStringLiteral("TOOLBAR:编辑"), !preview);
    m_commands->setChecked(QStringLiteral("MENU:VIEW:编辑"), !preview);
    m_commands->setChecked(QStringLiteral("TOOLBAR:预览"), preview);
    m_commands->setChecked(QStringLiteral("MENU:VIEW:预览"), preview);
}

void EditorWindow::setPreviewShown(bool shown)
{
    // A repeated request returns here and leaves the focus alone.
    if (shown == isPreviewShown())
        return;
    HtmlPane *from = shown ? m_entryPane : m_previewPane;
    HtmlPane *to = shown ? m_previewPane : m_entryPane;
    // Read before the preview's visibility changes, because hiding a widget that has the focus
    // moves the focus elsewhere. The entry page itself is not hidden; the preview lies above it in
    // the stacking order.
    const QWidget *focus = QApplication::focusWidget();
    const bool hadFocus = focus && (focus == from || from->isAncestorOf(focus));
    m_previewPane->setVisible(shown);
    // Keys typed into a page that the preview covers would change the record unseen.
    if (hadFocus)
        to->setFocus();
}

bool EditorWindow::isPreviewShown() const
{
    // isHidden tells whether the pane itself was hidden. isVisible would also say no while the
    // whole window is not yet shown. The panels and the busy note are asked the same way.
    return !m_previewPane->isHidden();
}

void EditorWindow::showAbout()
{
    m_about->showAbout();
}

bool EditorWindow::ContentMenu()
{
    // The pointer's position is in screen coordinates. The menu shown is the EDIT branch of the
    // menu bar, so its commands have the same enabled state there.
    const QPoint at = QCursor::pos();
    m_commands->showPopupMenu(at.x(), at.y(), QStringLiteral("MENU:EDIT"));
    return false;
}

// The preview opens no menu and gives the same answer as ContentMenu.
bool EditorWindow::ContentMenu2()
{
    return false;
}

// Gives nullptr for Start, which is a StartPanel and not an EditorPanel. A method that takes any
// panel must deal with Start before using the result.
EditorPanel *EditorWindow::panel(Panel panel) const
{
    switch (panel) {
    case Panel::Overwrite: return m_overwritePanel;
    case Panel::Error: return m_errorPanel;
    case Panel::Delete: return m_deletePanel;
    case Panel::Start: break;
    }
    return nullptr;
}

void EditorWindow::showPanel(Panel which)
{
    if (which == Panel::Start) {
        // The page behind the start panel belongs to no document: keys go to the panel.
        const bool pageHadFocus = m_entryPane->isAncestorOf(QApplication::focusWidget())
            || QApplication::focusWidget() == m_entryPane;
        m_startPanel->show();
        if (pageHadFocus)
            m_startPanel->newButton()->setFocus();
        return;
    }
    panel(which)->show();
}

void EditorWindow::hidePanel(Panel which)
{
    if (which == Panel::Start)
        m_startPanel->hide();
    else
        panel(which)->hide();
}

bool EditorWindow::isPanelShown(Panel which) const
{
    const QWidget *widget = which == Panel::Start ? static_cast<QWidget *>(m_startPanel) : panel(which);
    return !widget->isHidden();
}

void EditorWindow::showError(const QString &reason)
{
    // Set before showing, so the buttons already stand below the reason when the panel appears. A
    // further error replaces the reason of one still on show.
    m_errorPanel->setDetail(reason);
    m_errorPanel->show();
}

void EditorWindow::setStatusPath(const QString &path)
{
    // The whole path is kept apart, since the label holds a text shortened in the middle when the
    // path is wider than its 360 pixels.
    m_statusPath = path;
    m_statusLine->setText(m_statusLine->fontMetrics().elidedText(path, Qt::ElideMiddle, m_statusLine->width()));
}

void EditorWindow::setBusy(bool busy)
{
    m_busyNote->setVisible(busy);
    if (busy && isVisible())
        m_busyNote->repaint(); // painted now: the work that follows holds the event loop
}

bool EditorWindow::isBusy() const
{
    return !m_busyNote->isHidden();
}

void EditorWindow::closeNow()
{
    // Stays set from here on, so closeEvent lets this close and later ones through without asking
    // the handler.
    m_closeAllowed = true;
    close();
}

void EditorWindow::closeEvent(QCloseEvent *event)
{
    // With a handler set, the first close request is refused and the handler decides, calling
    // closeNow if the window may go. Without one the window closes at once.
    if (m_closeHandler && !m_closeAllowed) {
        event->ignore();
        // Asked once this close has returned: closing the window from inside it would not.
        QMetaObject::invokeMethod(this, [this] {
            // Tested again because the handler may have been taken away between the queuing and
            // this call, as happens when the program shuts down.
            if (m_closeHandler)
                m_closeHandler();
        }, Qt::QueuedConnection);
        return;
    }
    // Reached when the close really goes ahead, so a refused one leaves the key hook and the About
    // window as they were.
    RemoveKeyHook();
    m_about->close();
    event->accept();
}

void EditorWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Placed at the first showing; a window hidden and shown again stays where the user moved it.
    // The choice between beside and centred must therefore be made before that first showing.
    if (m_placed)
        return;
    m_placed = true;
    place();
}

void EditorWindow::place()
{
    const QScreen *screen = this->screen();
    if (!screen)
        return;
    // Measured with the frame, which a window that has not been shown does not have yet. This is
    // why placing waits for showEvent instead of happening in the constructor.
    const QSize frame = frameGeometry().size();
    const QRect available = screen->availableGeometry();
    const QPoint preferred = m_besideAnother ? EditorPlacement::besideCentred(frame, available)
                                             : EditorPlacement::centred(frame, available);
    move(EditorPlacement::offOthers(preferred, frame, available, OtherWindowsOfProgram(*this)));
}
