#pragma once

#include "EditorDocument.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class EditorWindow;
class EntryPage;
class FileDialogs;

// What the editor's commands share: the window, the entry page, the file dialogs, the open
// document and the search text.
struct EditorContext
{
    EditorWindow &window;
    EntryPage &page;
    FileDialogs &dialogs;
    // The folder of the editor program, ending in "/".
    QString programFolder;
    // The installation's dictionary password; no value when its settings cannot be read.
    std::optional<QString> password;

    // The open dictionary file (none while the start panel shows) and the path of the last
    // one opened, the source of the next Save As.
    std::unique_ptr<EditorDocument> document;
    QString docPath;
    // T10 as the page last answered it: it stays across records and page files.
    QString searchText;

    // Called when the page moves to another record or the document changes, so that a
    // panel waiting for an answer about the old one stops waiting.
    std::function<void()> recordLeft;

    QString pageFile(bool chineseToJapanese) const;
};
