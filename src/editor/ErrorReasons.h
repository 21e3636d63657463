#pragma once

#include "EditorDocument.h"

#include <QList>
#include <QString>

// What the error panel says under "此操作遇到了错误。": why the command failed, in words a
// user can act on.
namespace ErrorReasons {

// `error` is the open's own text; a file that is no regular file is named from it.
QString openFailed(EditorDocument::Failure failure, const QString &error = QString());
QString noPassword();
QString templateMissing();
QString templateUnusable();
// Save As could not copy the file; `errorCode` is SQLite's code of the failure (0: none).
QString copyFailed(int errorCode = 0);
// The open file was deleted or moved away (or its folder removed) while it was open.
QString fileGone();
// Fields of the page longer than the file allows, each with its label on the page;
// `stored` when the file held the text so and the user did not touch it.
struct FieldLimit
{
    QString label;
    int limit;
    bool stored = false;
};
QString tooLong(const QList<FieldLimit> &fields);
QString pageUnreadable(const QString &fileName);
QString pageUnanswered();
// The page's text could not be written into its record of `document`.
QString writeBackFailed(const EditorDocument &document);
// Added when the window's closing stopped on a failed write.
QString closeAgainToLeave();
// Adding, deleting, seeding or changing the direction of a record of `document` failed.
QString changeFailed(const EditorDocument &document);
// Why a write into the dictionary file failed, by the kind of failure SQLite's code
// `errorCode` is (Database::failureOf); `error`, the failure's own text, is shown only where
// the kind says nothing a user can act on.
QString writeCause(int errorCode, const QString &error);
// A file of the installation's `sys` folder could not be read; `readError` is the reader's
// message, which names it: a template of the preview, or a character table of the
// conversions.
QString templateUnreadable(const QString &readError);
QString characterTableUnreadable(const QString &readError);

} // namespace ErrorReasons
