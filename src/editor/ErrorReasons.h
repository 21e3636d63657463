#pragma once

#include "EditorDocument.h"

#include <QString>

// What the error panel says under "此操作遇到了错误。": why the command failed, in words a
// user can act on.
namespace ErrorReasons {

QString openFailed(EditorDocument::Failure failure);
QString noPassword();
QString templateMissing();
QString templateUnusable();
QString copyFailed();
QString pageUnreadable(const QString &fileName);
QString pageUnanswered();
// The page's text could not be written into its record; `error` is the database's message.
QString writeBackFailed(const QString &error);
// Added when the window's closing stopped on a failed write.
QString closeAgainToLeave();
// Adding, deleting, seeding or changing the direction of a record failed.
QString changeFailed(const QString &error);

} // namespace ErrorReasons
