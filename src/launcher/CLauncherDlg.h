#pragma once

#include "EntryRunner.h"
#include "FontInstaller.h"
#include "InstallerWatch.h"
#include "LauncherEnvironment.h"
#include "SetupInfo.h"

#include <QDialog>
#include <QPixmap>
#include <array>

class CBulletButton;
class CColorStatic;
class CHyperLink;

// The launcher's window: the background picture with one button per menu entry, a status
// line with the tip of the button under the mouse, and a picture link to the maker's page.
// Its client area is the picture; Esc or the close box end it.
class CLauncherDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int ButtonCount = SetupInfo::MaxEntries;

    explicit CLauncherDlg(const LauncherEnvironment &environment, QWidget *parent = nullptr);

    // Reads the setup information file and the background picture and sets the window up.
    // False when one of them could not be read: the reason has been shown, and the launcher ends.
    bool OnInitDialog();

    // Brings the window to the front: a later start of the launcher asked for it.
    void OnActivateRequest();

    CBulletButton *button(int slot) const { return m_buttons.at(slot); }
    CColorStatic *statusLine() const { return m_status; }
    CHyperLink *webLink() const { return m_link; }
    const InstallerWatch &installerWatch() const { return m_watch; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void LayoutControls();
    // The command of button `slot`.
    void OnRun(int slot);

    LauncherEnvironment m_env;
    SetupInfo m_setup;
    QPixmap m_background;
    std::array<CBulletButton *, ButtonCount> m_buttons{};
    CColorStatic *m_status;
    CHyperLink *m_link;
    EntryRunner m_runner;
    FontInstaller m_fonts;
    InstallerWatch m_watch;
};
