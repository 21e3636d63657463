#pragma once

#include <QString>

// The control strip's link codes and its play/pause link.
namespace ControlStrip {

enum class Code {
    None,     // no code of the strip
    Previous, // RKQ-A
    PlayPause, // RKQ-B
    Next,     // RKQ-C
    Mark,     // RKQ-SHENG
    Yes,      // RKQ-Y
    No,       // RKQ-N
    Settings, // RKQ-SETUP
    About,    // RKQ-ABOUT
    Exit,     // RKQ-X
};

// The code of a link: the text after its first "|", or the whole link when it has none;
// compared exactly.
Code LinkCode(const QString &href);

// The pictures of the play/pause link (also the ticker's "[P]"), relative to the pages.
QString PlayPicture();
QString PausePicture();

// `stripBody` with the play/pause link (the link to "|RKQ-B") showing pause while the drill
// runs, else play; the rest of the page stays as it is.
QString WithPlayPause(const QString &stripBody, bool running);

// `stripBody` with the mark link (the link to "|RKQ-SHENG") labelled "熟" while the notebook
// is the word source (marking removes the word), else "生"; the rest stays as it is.
QString WithMarkLabel(const QString &stripBody, bool notebookSource);

} // namespace ControlStrip
