/*
 * Shows the dictionary list, the six buttons and the three question panels, and turns what the
 * user does into signals. Buttons and panels are made in loops whose index is cast to the enum, so
 * the enums, text arrays and places must keep the same order. While a panel is shown the list and
 * buttons are disabled; that state is worked out from the panels' own hidden flags, not stored.
 * SelectNewSkin() must run before attachSkin().
 */
#include "ManagerWindow.h"

#include "CjkFont.h"
#include "ManagerFolders.h"
#include "ManagerGeometry.h"
#include "ManagerTexts.h"
#include "OverlayPanel.h"
#include "PictureFile.h"
#include "Skin.h"

#include <QIcon>
#include <QListWidget>
#include <QPushButton>

using namespace ManagerGeometry;

namespace {

// Texts drawn in a font that holds Chinese characters: "宋体" where it is installed, the
// CJK font the suite installs otherwise.
QFont windowFont()
{
    QFont font = CjkFont::simSun();
    font.setPixelSize(12);
    return font;
}

// A size whose picture cannot be read is left out; with none readable the icon is empty.
QIcon iconFromPictures(const QString &folder)
{
    QIcon icon;
    for (int size : {16, 32, 48}) {
        const QImage picture = readPicture(folder + QStringLiteral("Manager-%1.png").arg(size));
        if (!picture.isNull())
            icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

// Indexed by ManagerWindow::Button, in step with ManagerGeometry::Buttons.
const char *const ButtonTexts[] = {ManagerTexts::Import, ManagerTexts::Export, ManagerTexts::Delete,
                                   ManagerTexts::Edit,   ManagerTexts::Help,   ManagerTexts::Exit};

} // namespace

ManagerWindow::ManagerWindow(const ManagerFolders &folders, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
    , m_captionBitmap(folders.captionBitmap)
    , m_borderBitmap(folders.borderBitmap)
    , m_list(new QListWidget(this))
{
    setWindowTitle(QString::fromUtf8(ManagerTexts::Title));
    setWindowIcon(iconFromPictures(folders.iconFolder));
    // At 15 twips to a pixel, 5760 by 2565 gives a client area of 384 by 171.
    setFixedSize(px(Client).size());
    setFont(windowFont());

    m_list->setGeometry(px(FileList));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { Q_EMIT nameActivated(); });

    // Each button is chained behind the one before, so Tab runs from the list down the buttons in
    // enum order.
    QWidget *previous = m_list;
    for (int i = 0; i < 6; ++i) {
        auto *button = new QPushButton(QString::fromUtf8(ButtonTexts[i]), this);
        button->setGeometry(px(Buttons[i]));
        button->setAutoDefault(false);
        const Button which = Button(i);
        connect(button, &QPushButton::clicked, this, [this, which] { Q_EMIT buttonClicked(which); });
        setTabOrder(previous, button);
        previous = button;
        m_buttons.append(button);
    }
    // A second connection beside the signal above: exit is also emitted as buttonClicked, but the
    // closing happens here.
    connect(button(Button::Exit), &QPushButton::clicked, this, &QWidget::close);

    // Made last so they lie over everything; the delete panel on top.
    const QString questions[] = {QString::fromUtf8(ManagerTexts::OverwriteQuestion),
                                 QString::fromUtf8(ManagerTexts::OverwriteQuestion),
                                 QString::fromUtf8(ManagerTexts::DeleteQuestion)};
    // Panel(i) ties the question to its meaning: index 0 and 1 share the overwrite text and differ
    // only in the panel value they emit.
    for (int i = 0; i < 3; ++i) {
        auto *sheet = new OverlayPanel(questions[i], this);
        const Panel which = Panel(i);
        connect(sheet, &OverlayPanel::answered, this, [this, which](bool yes) { Q_EMIT panelAnswered(which, yes); });
        m_panels.append(sheet);
    }
}

// The list, buttons and panels are children of this widget, so Qt deletes them.
ManagerWindow::~ManagerWindow() = default;

// Takes the font the constructor has set, so a later font change needs a new call.
void ManagerWindow::SelectNewSkin()
{
    m_skin = SkinConfiguration::darkMetal(font(), readPicture(m_captionBitmap), readPicture(m_borderBitmap));
}

// The palette is changed after the skin is attached, so that these colours have the last word on
// the window.
void ManagerWindow::attachSkin()
{
    Skin::attach(this, m_skin);
    // The window's own face stays the light grey it was designed with.
    QPalette light = palette();
    light.setColor(QPalette::Window, QColor(QLatin1String(FaceColour)));
    light.setColor(QPalette::Button, QColor(QLatin1String(FaceColour)));
    light.setColor(QPalette::ButtonText, Qt::black);
    setPalette(light);
}

void ManagerWindow::showNames(const QStringList &names)
{
    // Read before clear(), which destroys the items and the selection with them.
    const QString selected = selectedName();
    m_list->clear();
    m_list->addItems(names);
    // Letter case counts: after "a.x" is replaced by "A.x" in the list, nothing is selected again.
    const QList<QListWidgetItem *> same = m_list->findItems(selected, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!selected.isEmpty() && !same.isEmpty()) {
        // Sets the keyboard's current row as well as the selection, so arrow keys go on from the
        // same name.
        m_list->setCurrentItem(same.first());
        same.first()->setSelected(true);
    }
}

QStringList ManagerWindow::names() const
{
    QStringList all;
    for (int row = 0; row < m_list->count(); ++row)
        all.append(m_list->item(row)->text());
    return all;
}

QString ManagerWindow::selectedName() const
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void ManagerWindow::showPanel(Panel which)
{
    OverlayPanel *sheet = panel(which);
    sheet->show();
    sheet->raise();
    coverControls();
}

// Hiding a panel that is not shown does nothing, so it cannot change the controls.
void ManagerWindow::hidePanel(Panel which)
{
    OverlayPanel *sheet = panel(which);
    if (sheet->isHidden())
        return;
    // The controls answer again before the panel goes, so that the keyboard can go back to
    // the one that had it.
    setControlsCovered(panelsShownBesides(sheet));
    sheet->hide();
}

bool ManagerWindow::isPanelShown(Panel which) const
{
    // isHidden() tells of the panel's own flag, so a panel counts as shown even while the window
    // itself is not yet visible.
    return !panel(which)->isHidden();
}

void ManagerWindow::coverControls()
{
    setControlsCovered(panelsShownBesides(nullptr));
}

// hidePanel passes the panel about to go, which is not hidden yet and would otherwise keep the
// controls disabled; nullptr counts all panels.
bool ManagerWindow::panelsShownBesides(const OverlayPanel *besides) const
{
    for (const OverlayPanel *sheet : m_panels) {
        if (sheet != besides && !sheet->isHidden())
            return true;
    }
    return false;
}

void ManagerWindow::setControlsCovered(bool covered)
{
    // Under a panel only its own two buttons answer, from the mouse and the keyboard alike.
    m_list->setEnabled(!covered);
    for (QPushButton *button : m_buttons)
        button->setEnabled(!covered);
}

// Works by position, so it relies on the constructor having appended the buttons in enum order;
// panel() does the same.
QPushButton *ManagerWindow::button(Button which) const
{
    return m_buttons.at(int(which));
}

OverlayPanel *ManagerWindow::panel(Panel which) const
{
    return m_panels.at(int(which));
}
