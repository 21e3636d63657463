/*
 * Runs the manager's commands on the dictionary folder. Import and export take two steps when the
 * destination exists: the first call stores what it needs in m_pendingPath (export also in
 * m_pendingName), shows a panel and returns, and the matching answer call opens the source anew
 * and repeats the same-file check. No source is held open while the user decides. Both commands
 * share m_pendingPath, so an answer has to follow its own question. Delete stores nothing and
 * reads the selection when it is answered.
 */
#include "ManagerCommands.h"

#include "DictFolderFiles.h"
#include "DictionarySource.h"
#include "FailureReasons.h"
#include "FileOps.h"
#include "ManagerTexts.h"
#include "dictfile/DictionaryFileLock.h"
#include "install/InstallLayout.h"
#include "install/InstallSettings.h"
#include "outside/FileDialogs.h"
#include "outside/MessageBoxes.h"
#include "outside/ProgramStarter.h"
#include "outside/UrlOpener.h"

#include <QFileInfo>
#include <QUrl>

namespace {

const QString Filter = QLatin1String(ManagerTexts::DictionaryFilter);

// The dot belongs to the test, so a name that merely ends in the suffix's letters fails; letter
// case does not matter.
bool hasDictionaryName(const QString &name)
{
    return name.endsWith(QLatin1Char('.') + QLatin1String(InstallLayout::DictionaryFileSuffix),
                         Qt::CaseInsensitive);
}

} // namespace

ManagerCommands::ManagerCommands(ManagerView &view, const Outside &outside, const ManagerFolders &folders)
    : m_view(view), m_outside(outside), m_folders(folders)
{
}

// The number shown is the enum's own value, so reordering Box changes what users see: DeleteBox is
// 4 and gives "ERROR!#4" above the reason.
void ManagerCommands::showError(Box box, const QString &why)
{
    // The reason is filled in last, so a percent sign inside it is not taken for a placeholder.
    m_outside.boxes.show(QString::fromUtf8(ManagerTexts::Title),
                         QStringLiteral("ERROR!#%1\n%2").arg(int(box)).arg(why),
                         MessageBoxes::Icon::None, MessageBoxes::Buttons::Ok);
}

void ManagerCommands::refreshList()
{
    m_view.showNames(DictFolderFiles::listedNames(m_folders.dict));
}

// The password comes first, because openChecked needs it; an installation without one refuses
// every import before the file is touched. Callers only return on false, since the box has been
// shown by then.
bool ManagerCommands::openImport(DictionarySource &source, const QString &path, Box box)
{
    const std::optional<QString> password = InstallSettings::DictPassword(m_folders.installRoot);
    if (!password) {
        showError(box, FailureReasons::noPassword());
        return false;
    }
    if (!source.openChecked(path, *password, m_folders.templatePath)) {
        showError(box, source.failure());
        return false;
    }
    return true;
}

// Writing to the path found, not to the new spelling, keeps two files whose names differ only in
// case from lying side by side. The folder path already ends in a separator, so the name is simply
// appended.
QString ManagerCommands::importTarget(const QString &name) const
{
    const QString existing = DictFolderFiles::findByName(m_folders.dict, name);
    return existing.isEmpty() ? m_folders.dict + name : existing;
}

bool ManagerCommands::refusedWhileOpen(const QString &path, Box box)
{
    switch (DictionaryFileLock::probe(path)) {
    case DictionaryFileLock::Usage::Free:
        return false;
    case DictionaryFileLock::Usage::InUse:
        showError(box, FailureReasons::openInEditor());
        return true;
    // Not knowing counts as a refusal, so a file is not replaced or deleted on a guess.
    case DictionaryFileLock::Usage::CannotTell:
        break;
    }
    showError(box, FailureReasons::cannotTellIfOpen());
    return true;
}

// Checks run from cheap to costly: kind of file, name, then the password-checked open. Only then
// is the target worked out, and either copied to at once or asked about.
void ManagerCommands::importFile()
{
    const std::optional<QString> chosen = m_outside.dialogs.openFileName(Filter);
    // A cancelled dialog is no failure: no box is shown and the list stays as it is.
    if (!chosen)
        return;
    const QString path = *chosen;
    // Looked at before anything opens it: opening a pipe would wait for a writer.
    switch (FileOps::kindOf(path)) {
    case FileOps::Kind::File:
        break;
    case FileOps::Kind::Missing:
        return showError(ImportBox, FailureReasons::fileGone());
    case FileOps::Kind::Folder:
        return showError(ImportBox, FailureReasons::chosenIsAFolder());
    case FileOps::Kind::Special:
        return showError(ImportBox, FailureReasons::chosenIsNoFile());
    }
    const QString name = QFileInfo(path).fileName();
    // A file of another name would lie in the folder unlisted and never merged.
    if (!hasDictionaryName(name))
        return showError(ImportBox, FailureReasons::notADictionaryName());
    DictionarySource source;
    if (!openImport(source, path, ImportBox))
        return;
    const QString target = importTarget(name);
    // A file chosen from the dictionary folder itself is found again as its own target. This has
    // to be caught before the overwrite question, which would otherwise offer to replace a file
    // with itself.
    if (source.isFile(target))
        return showError(ImportBox, FailureReasons::alreadyInDictFolder());
    if (FileOps::isPresent(target)) {
        source.close();
        // The file of that name is made normal before the question, whatever the answer.
        int error = 0;
        if (!FileOps::resetAttributes(target, &error))
            return showError(ImportBox, FailureReasons::fromErrno(error));
        // Only the source path is kept; answerImport works the target out again from its file
        // name.
        m_pendingPath = path;
        m_view.showPanel(ManagerView::Panel::ImportOverwrite);
        refreshList();
        return;
    }
    if (!source.copyTo(target))
        return showError(ImportBox, source.failure());
    refreshList();
}

// The panel goes on either answer and before anything can fail, so after an error the user is back
// at the list and must start the import again.
void ManagerCommands::answerImport(bool yes)
{
    m_view.hidePanel(ManagerView::Panel::ImportOverwrite);
    if (!yes)
        return;
    const QString target = importTarget(QFileInfo(m_pendingPath).fileName());
    // Asked before the source is opened: a file this program holds open is never probed.
    if (refusedWhileOpen(target, ImportOverwriteBox))
        return;
    DictionarySource source;
    if (!openImport(source, m_pendingPath, ImportOverwriteBox))
        return;
    // Asked again because the files may have changed while the panel was up.
    if (source.isFile(target))
        return showError(ImportOverwriteBox, FailureReasons::alreadyInDictFolder());
    if (!source.copyTo(target))
        showError(ImportOverwriteBox, source.failure());
}

void ManagerCommands::exportFile()
{
    const QString name = m_view.selectedName();
    // With nothing selected no dialog opens; the list is only brought up to date.
    if (name.isEmpty()) {
        refreshList();
        return;
    }
    const std::optional<QString> chosen = m_outside.dialogs.saveFileName(Filter);
    if (!chosen)
        return;
    const QString destination = *chosen;
    DictionarySource source;
    // Plain open, not openChecked: the password and the template are asked of imports only.
    if (!source.open(m_folders.dict + name))
        return showError(ExportBox, source.failure());
    // Has to come before the overwrite question, since the source itself would also count as an
    // existing file there.
    if (source.isFile(destination))
        return showError(ExportBox, FailureReasons::exportOntoItself());
    // Any file there is asked about, a hidden one too: nothing is replaced unasked.
    if (QFileInfo(destination).isFile()) {
        source.close();
        m_view.showPanel(ManagerView::Panel::ExportOverwrite);
        m_pendingPath = destination;
        // Kept with the destination so that the answer exports this dictionary, whatever the
        // refreshed list has selected by then.
        m_pendingName = name;
        refreshList();
        return;
    }
    if (!source.copyTo(destination))
        return showError(ExportBox, source.failure());
    refreshList();
}

// Attributes are reset while the panel is still up, so a failure there leaves the question open
// for another try. Later failures come after the panel is gone and end the export. The editor
// check stands before the open, as in answerImport.
void ManagerCommands::answerExport(bool yes)
{
    if (!yes) {
        m_view.hidePanel(ManagerView::Panel::ExportOverwrite);
        return;
    }
    int error = 0;
    if (!FileOps::resetAttributes(m_pendingPath, &error))
        return showError(ExportOverwriteBox, FailureReasons::fromErrno(error)); // the panel stays
    m_view.hidePanel(ManagerView::Panel::ExportOverwrite);
    if (refusedWhileOpen(m_pendingPath, ExportOverwriteBox))
        return;
    DictionarySource source;
    if (!source.open(m_folders.dict + m_pendingName))
        return showError(ExportOverwriteBox, source.failure());
    if (source.isFile(m_pendingPath))
        return showError(ExportOverwriteBox, FailureReasons::exportOntoItself());
    if (!source.copyTo(m_pendingPath))
        showError(ExportOverwriteBox, source.failure());
}

// Asks even when nothing is selected; a yes then only refreshes the list.
void ManagerCommands::askDelete()
{
    m_view.showPanel(ManagerView::Panel::Delete);
}

void ManagerCommands::answerDelete(bool yes)
{
    m_view.hidePanel(ManagerView::Panel::Delete);
    if (!yes)
        return;
    const QString name = m_view.selectedName();
    if (!name.isEmpty()) {
        const QString path = m_folders.dict + name;
        // Resetting the attributes is what lets a read-only dictionary go.
        int error = 0;
        if (!FileOps::resetAttributes(path, &error))
            return showError(DeleteBox, FailureReasons::fromErrno(error));
        // A regular file must first pass the editor check and then falls through to the removal,
        // which a special file reaches directly.
        switch (FileOps::kindOf(path)) {
        case FileOps::Kind::File:
            if (refusedWhileOpen(path, DeleteBox))
                return;
            [[fallthrough]];
        case FileOps::Kind::Special:
            // A link to a FIFO or a device is listed (the merge leaves it out, saying so) and
            // goes as the user asked; no editor holds what is no file.
            if (!FileOps::remove(path, &error))
                return showError(DeleteBox, FailureReasons::fromErrno(error));
            break;
        case FileOps::Kind::Missing:
        // A file already gone, or a folder of that name, is left alone without a box; the refresh
        // below shows what is there.
        case FileOps::Kind::Folder:
            break;
        }
    }
    refreshList();
}

void ManagerCommands::edit()
{
    const QString name = m_view.selectedName();
    if (name.isEmpty())
        return;
    // The path is one argument, whatever it holds: no shell reads it.
    if (m_outside.starter.startProgram(m_folders.editorProgram, {m_folders.dict + name}))
        return;
    // The start has already failed here; looking for the program file only picks the reason to
    // show.
    showError(EditBox, QFileInfo(m_folders.editorProgram).isFile() ? FailureReasons::editorNotStarted()
                                                                    : FailureReasons::editorMissing());
}

void ManagerCommands::help()
{
    // Said also when the desktop finds no program for the page only later.
    m_outside.urls.openUrlOrSay(QUrl::fromLocalFile(m_folders.helpPage).toString(QUrl::FullyEncoded), &m_alive,
                                [&boxes = m_outside.boxes](const QString &text) {
                                    // The callback holds the boxes object itself and not the
                                    // commands, so that object must live at least as long as
                                    // m_alive.
                                    boxes.show(QString::fromUtf8(ManagerTexts::Title), text,
                                               MessageBoxes::Icon::Warning, MessageBoxes::Buttons::Ok);
                                });
}
