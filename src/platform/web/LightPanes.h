#pragma once

#include <QStringList>
#include <vector>

// Makes a program's panes light to start and to hold:
// - they draw in software, the browser's pages as well as the views that show them. A
//   program of text pages gains nothing from OpenGL, and on a desktop without a usable GPU (a
//   remote or virtual display, a software-only driver) setting up OpenGL and the browser's
//   GPU compositing costs a good part of the start and of the memory: the OpenGL driver alone
//   (Mesa with its compiler) is some 35 MB of the program's memory;
// - the browser keeps one page process per site, so the panes that share a profile share a
//   process (see HtmlPane::PageProcess): each process costs its start and 10 to 15 MB.
//
// Make one before the application object exists, make that object with argc() and argv()
// (they add the browser's switches to the program's own), and call applicationMade() once it
// exists: what was set for this program only is then taken back, so programs started from
// here start as they would by themselves.
class LightPanes
{
public:
    LightPanes(int argc, char **argv);
    LightPanes(const LightPanes &) = delete;
    LightPanes &operator=(const LightPanes &) = delete;

    // The browser's switches it gives the program.
    static QStringList browserSwitches();

    int &argc() { return m_argc; }
    char **argv() { return m_arguments.data(); }
    void applicationMade();

private:
    std::vector<QByteArray> m_switches;
    std::vector<char *> m_arguments;
    int m_argc = 0;
    bool m_setGlIntegration = false;
};
