#pragma once

// What the menu commands drive besides the program itself: the mini window, the tray icon,
// the capture exchange file, the outside capture program and the command window. The
// command window implements it; tests record the calls.
class MenuTargets
{
public:
    virtual ~MenuTargets() = default;

    // Puts the mini window off the screen (loading it first when it is closed), shows it
    // and refreshes its status icon.
    virtual void showMiniWindowOffScreen() = 0;
    virtual void closeMiniWindow() = 0;
    virtual void removeTrayIcon() = 0;
    // Rewrites config.ini with the capture request (true) or the stop line (false).
    virtual void writeCaptureRequest(bool capture) = 0;
    // Starts the outside capture program unless it runs already; false when it cannot be
    // started (the caller has told the user why).
    virtual bool startCaptureProgram() = 0;
    virtual void closeCommandWindow() = 0;
};
