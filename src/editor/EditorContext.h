#pragma once

#include "EditorDocument.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class ClipboardAccess;
class EditorWindow;
class EntryPage;
class FileDialogs;
class PreviewPage;
class UrlOpener;

// What the editor needs from outside the window: file dialogs, the desktop's program for
// the help page, and the clipboard.
struct EditorOutside
{
    FileDialogs &dialogs;
    UrlOpener &urls;
    ClipboardAccess &clipboard;
};

// What the editor's commands share: the window, the entry page, the preview page, the
// outside services, the open document and the search text.
struct EditorContext
{
    EditorWindow &window;
    EntryPage &page;
    PreviewPage &preview;
    FileDialogs &dialogs;
    UrlOpener &urls;
    ClipboardAccess &clipboard;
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
    // The installation's `sys` folder: the dictionary program's templates and the
    // character tables.
    QString sysFolder() const;
    // The user dictionary folder (Shelvar/dict), whose files the dictionary merges.
    QString dictFolder() const;
    // The editor's help index, as a local file.
    QString helpIndex() const;
};
