/*
 * Builds the launcher's window in two steps and runs the entry behind each button. The constructor
 * makes the buttons, the status line and the link with their connections; OnInitDialog then reads
 * the setup data and pictures, fills the buttons in and lays everything out, or returns false when
 * it cannot. A click reaches OnRun with its slot number, which indexes m_setup.entries, so
 * OnInitDialog has to succeed first. Hover signals go straight to the status line.
 */
#include "CLauncherDlg.h"

#include "CBulletButton.h"
#include "CColorStatic.h"
#include "CHyperLink.h"
#include "InstalledFile.h"
#include "LauncherResources.h"
#include "LauncherTexts.h"
#include "LoadSetupInfo.h"
#include "ParseRGB.h"
#include "RegularFile.h"
#include "SongtiFont.h"
#include "SystemLanguage.h"
#include "WindowToFront.h"
#include "install/InstallLayout.h"
#include "install/InstallSettings.h"
#include "outside/MessageBoxes.h"

#include <QFileInfo>
#include <QPainter>

namespace {

// Places in the client area, in pixels.
constexpr int ButtonLeft = 95;
constexpr int ButtonTop = 140;
// Slot 2 lands at y = 140 + 2 * 28 = 196; with buttons 23 high, 5 pixels stay free between
// neighbours.
constexpr int ButtonPitch = 28;
constexpr QSize ButtonSize(350, 23);
constexpr QRect StatusLineArea(9, 370, 243, 27);
constexpr QRect WebLinkArea(325, 370, 110, 21);
constexpr int DialogFontPixels = 12; // "宋体" 9 point

// A picture of the installation, read only when it is a regular file: a FIFO under its name
// would keep the open waiting for a writer.
bool loadPicture(QPixmap &picture, const QString &path)
{
    // No format is named below, so the picture's own bytes decide it, not the file's extension.
    const std::optional<QByteArray> bytes = ReadRegularFile(path);
    return bytes && picture.loadFromData(*bytes);
}

QString Prompt()
{
    return QString::fromUtf8(LauncherTexts::Prompt);
}

} // namespace

// The services are dereferenced here, so those pointers in the environment have to be set
// beforehand. The child widgets are owned by the dialog as their parent.
CLauncherDlg::CLauncherDlg(const LauncherEnvironment &environment, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_env(environment)
    , m_status(new CColorStatic(this))
    , m_link(new CHyperLink(*environment.urls, *environment.boxes, environment.programTitle, QString(), QString(), this))
    , m_runner(environment.appFolder, environment.programTitle, *environment.boxes, *environment.programs,
               *environment.urls, *environment.restart)
    , m_fonts(*environment.boxes, *environment.fontCache, environment.programTitle)
    , m_watch(*environment.installerWindows, environment.timers, environment.clock, this)
{
    LauncherResources::ensureLoaded();
    setFont(SongtiFont(DialogFontPixels));
    for (int slot = 0; slot < ButtonCount; ++slot) {
        auto *button = new CBulletButton(*environment.click, this);
        // A placeholder until OnInitDialog sets the entry's name. The click lambda copies the
        // slot, so each button keeps its own number.
        button->setText(QStringLiteral("Run%1").arg(slot));
        connect(button, &CBulletButton::clicked, this, [this, slot] { OnRun(slot); });
        connect(button, &CBulletButton::hoverEntered, m_status, &QLabel::setText);
        connect(button, &CBulletButton::hoverLeft, m_status, [this] { m_status->setText(Prompt()); });
        m_buttons[slot] = button;
    }
    m_status->setGeometry(StatusLineArea);
}

bool CLauncherDlg::OnInitDialog()
{
    // The title stands before anything can go wrong.
    setWindowTitle(LauncherTitle(m_env.locale));

    const MakerStatement maker{InstallSettings::Maker(m_env.appFolder, QStringLiteral("Name")),
                               InstallSettings::WebAddress(m_env.appFolder, QStringLiteral("Home")),
                               InstallSettings::Maker(m_env.appFolder, QStringLiteral("Email"))};
    // Folder and name are joined without adding a separator, so one of them has to carry the
    // slash.
    std::optional<SetupInfo> setup =
        LoadSetupInfo(m_env.appFolder + SetupInfoFileName(m_env.locale), maker, *m_env.boxes);
    if (!setup)
        return false;
    m_setup = *setup;

    const InstalledFile picture(m_env.appFolder, m_setup.backgroundPicture);
    // A folder under the picture's name counts as missing. The message shows the name from the
    // setup data with forward slashes, for example Pic\Back.bmp as Pic/Back.bmp.
    if (!picture.exists() || !QFileInfo(picture.path()).isFile()) {
        QString named = m_setup.backgroundPicture;
        named.replace(QLatin1Char('\\'), QLatin1Char('/'));
        m_env.boxes->show(QString::fromUtf8(LauncherTexts::PictureMissingTitle), m_env.appFolder + named,
                          MessageBoxes::Icon::None, MessageBoxes::Buttons::Ok);
        return false;
    }
    if (!loadPicture(m_background, picture.path())) {
        m_env.boxes->show(QString::fromUtf8(LauncherTexts::PictureUnreadableTitle), picture.path(),
                          MessageBoxes::Icon::None, MessageBoxes::Buttons::Ok);
        return false;
    }

    setWindowIcon(QIcon(QStringLiteral(":/launcher/Autovela.png")));

    m_link->SetLinkTarget(InstallSettings::WebAddress(m_env.appFolder, QStringLiteral("Home")));
    m_link->ChangeLinkStyle(0, CHyperLink::HL_ACT_ON_PRESS, true);
    // Without its picture the link stays, empty; nothing is said.
    QPixmap linkPicture;
    loadPicture(linkPicture, m_env.appFolder + QLatin1String(InstallLayout::LauncherLinkPicture));
    m_link->setPixmap(linkPicture);

    // SetLabelColour stores the colour without asking for a repaint, so it comes before the text.
    m_status->SetLabelColour(palette().color(QPalette::ToolTipBase));
    m_status->setText(Prompt());

    const QColor captionColour = ParseRGB(m_setup.buttonColourText);
    for (int slot = 0; slot < ButtonCount; ++slot) {
        CBulletButton *button = m_buttons.at(slot);
        // With three entries, slots 3 and up are hidden; entries past ButtonCount get no button.
        if (slot >= m_setup.entries.size()) {
            button->hide();
            continue;
        }
        const SetupItem &entry = m_setup.entries.at(slot);
        button->setTipText(entry.tip);
        button->setText(entry.name);
        button->setCaptionColour(captionColour);
        button->SetBitmaps(QStringLiteral(":/launcher/IDB_BTNU.bmp"), QStringLiteral(":/launcher/IDB_BTNF.bmp"),
                           QStringLiteral(":/launcher/IDB_BTND.bmp"));
    }
    raise();
    LayoutControls();
    return true;
}

// Needs m_background loaded, as its size becomes the window's. The link is placed after
// SetLinkTarget, which fits an auto-sized label to its text, empty here; a later call would undo
// WebLinkArea.
void CLauncherDlg::LayoutControls()
{
    setFixedSize(m_background.size());
    for (int slot = 0; slot < ButtonCount; ++slot)
        m_buttons.at(slot)->setGeometry(QRect(QPoint(ButtonLeft, ButtonTop + ButtonPitch * slot), ButtonSize));
    m_link->setGeometry(WebLinkArea);
}

void CLauncherDlg::OnActivateRequest()
{
    BringWindowToFront(*this);
}

void CLauncherDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
}

// Slot 0 starts the watch and hands over the symbol font before its entry is run. The bound is
// tested because at() must not get an index past the list.
void CLauncherDlg::OnRun(int slot)
{
    if (slot == 0) {
        m_watch.start(m_setup.editionCode());
        m_fonts.InstallSymbolFont(InstallLayout::subFolder(m_env.appFolder, InstallLayout::SetupFolder)
                                      + QLatin1String(InstallLayout::SymbolFont),
                                  m_env.fontsFolder);
    }
    if (slot < m_setup.entries.size())
        m_runner.RunEntry(m_setup.entries.at(slot).file, m_setup.editionCode());
}
