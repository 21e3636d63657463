/*
 * Carries out what ActionForEntry makes of a menu entry, passing the work to the program starter,
 * the URL opener, EditionKeys or the restart service. Failures to start, find or open something,
 * and a refused restart, end in a warning box under the same title. RunEntry returns nothing, so
 * those boxes are the only report of a failure.
 */
#include "EntryRunner.h"

#include "EditionKeys.h"
#include "EntryAction.h"
#include "LauncherTexts.h"
#include "MachineRestart.h"
#include "outside/MessageBoxes.h"
#include "outside/ProgramStarter.h"
#include "outside/UrlOpener.h"

#include <QUrl>

// The four services are kept as references, so they must outlive the runner.
EntryRunner::EntryRunner(const QString &appFolder, const QString &programTitle, MessageBoxes &boxes,
                         ProgramStarter &programs, UrlOpener &urls, MachineRestart &restart)
    : m_appFolder(appFolder)
    , m_title(programTitle)
    , m_boxes(boxes)
    , m_programs(programs)
    , m_urls(urls)
    , m_restart(restart)
{
}

void EntryRunner::RunEntry(const QString &file, const QString &editionCode)
{
    const EntryAction action = ActionForEntry(m_appFolder, file);
    switch (action.kind) {
    case EntryAction::Kind::StartProgram:
        if (!m_programs.startProgram(action.path))
            m_boxes.show(m_title, QString::fromUtf8(LauncherTexts::EntryNotStarted).arg(action.path),
                         MessageBoxes::Icon::Warning, MessageBoxes::Buttons::Ok);
        break;
    case EntryAction::Kind::OpenFile:
        // Said also when the desktop gives up on the file only later; what it needs is
        // copied, as this runner may be gone by then.
        m_urls.openUrlOrSay(QUrl::fromLocalFile(action.path).toString(), nullptr,
                            [&boxes = m_boxes, title = m_title](const QString &text) {
                                // The title is a copy but the boxes are held by reference, so the
                                // MessageBoxes object must still exist when a late failure
                                // arrives.
                                boxes.show(title, text, MessageBoxes::Icon::Warning, MessageBoxes::Buttons::Ok);
                            });
        break;
    case EntryAction::Kind::NotFound:
        m_boxes.show(m_title, QString::fromUtf8(LauncherTexts::EntryMissing).arg(action.path),
                     MessageBoxes::Icon::Warning, MessageBoxes::Buttons::Ok);
        break;
    case EntryAction::Kind::Restart:
        // The result can be dropped because RestartComputer shows a refusal itself.
        RestartComputer();
        break;
    case EntryAction::Kind::Register:
        EditionKeys::Register(editionCode);
        break;
    case EntryAction::Kind::Unregister:
        EditionKeys::Unregister(editionCode);
        break;
    case EntryAction::Kind::Nothing:
        break;
    }
}

bool EntryRunner::RestartComputer()
{
    // Any answer but Ok ends here, before the system is asked for anything.
    if (m_boxes.show(m_title, QString::fromUtf8(LauncherTexts::RestartQuestion), MessageBoxes::Icon::Warning,
                     MessageBoxes::Buttons::OkCancel)
        != MessageBoxes::Answer::Ok)
        return false;
    QString whyNot;
    // True means the request was accepted, not that the restart has happened; on refusal whyNot
    // fills the box's text.
    if (m_restart.requestRestart(&whyNot))
        return true;
    m_boxes.show(m_title, QString::fromUtf8(LauncherTexts::RestartRefused).arg(whyNot), MessageBoxes::Icon::Warning,
                 MessageBoxes::Buttons::Ok);
    return false;
}
