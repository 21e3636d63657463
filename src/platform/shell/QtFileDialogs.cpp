/*
 * Runs a modal file dialog and returns the chosen path, or nothing when the user cancels. The four
 * public calls differ only in the save flag and the place; they meet in ask(), which sets up a
 * fresh dialog through configure() each time.
 */
#include "QtFileDialogs.h"

#include "KeyboardHolder.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace {

// The extension of the filter's first pattern ("*.NWB" gives "NWB"); none when the pattern
// names no plain extension.
QString extensionOf(const QString &filter)
{
    // The extension ends at a space, semicolon, bracket or further wildcard: "Text (*.txt *.md)"
    // gives "txt", "*.tar.gz" gives "tar.gz", and "*.*" gives nothing.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([^\\s*?\\[\\];()]+)"));
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

QtFileDialogs::QtFileDialogs(QWidget *parent)
    : m_parent(parent)
{
}

std::optional<QString> QtFileDialogs::saveFileName(const QString &filter)
{
    return ask(true, filter, {});
}

std::optional<QString> QtFileDialogs::openFileName(const QString &filter)
{
    return ask(false, filter, {});
}

std::optional<QString> QtFileDialogs::saveFileName(const QString &filter, const Place &place)
{
    return ask(true, filter, place);
}

std::optional<QString> QtFileDialogs::openFileName(const QString &filter, const Place &place)
{
    return ask(false, filter, place);
}

void QtFileDialogs::configure(QFileDialog &dialog, bool save, const QString &filter)
{
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(filter);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setDefaultSuffix(extensionOf(filter));
    dialog.selectFile(QString());
}

std::optional<QString> QtFileDialogs::ask(bool save, const QString &filter, const Place &place)
{
    const KeyboardHolder holder(m_parent);
    QFileDialog dialog(m_parent);
    configure(dialog, save, filter);
    // An empty folder or title leaves the dialog's own default.
    if (!place.folder.isEmpty())
        dialog.setDirectory(place.folder);
    if (!place.title.isEmpty())
        dialog.setWindowTitle(place.title);
    const int result = dialog.exec();
    const QStringList files = dialog.selectedFiles();
    // Done before the result is looked at, so the keyboard goes back after a cancel too.
    holder.giveBack();
    if (result != QDialog::Accepted)
        return std::nullopt;
    // An accepted dialog without a name counts as cancelled, so a returned path is never empty.
    if (files.isEmpty() || files.first().isEmpty())
        return std::nullopt;
    return files.first();
}
