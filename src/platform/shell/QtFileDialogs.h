#pragma once

#include "outside/FileDialogs.h"

class QFileDialog;
class QWidget;

// The file dialogs on QFileDialog. The filter is the one entry the command names ("*.TXT");
// a name typed without an extension gets the filter's (the dialog's default suffix), and
// saving onto an existing file is not confirmed here: the command asks on its own page.
class QtFileDialogs : public FileDialogs
{
public:
    explicit QtFileDialogs(QWidget *parent = nullptr);

    std::optional<QString> saveFileName(const QString &filter) override;
    std::optional<QString> openFileName(const QString &filter) override;
    std::optional<QString> saveFileName(const QString &filter, const Place &place) override;
    std::optional<QString> openFileName(const QString &filter, const Place &place) override;

    // How every dialog is set up: save or open, the one filter, its extension added to a name
    // typed without one, no overwrite question.
    static void configure(QFileDialog &dialog, bool save, const QString &filter);

private:
    std::optional<QString> ask(bool save, const QString &filter, const Place &place);

    QWidget *m_parent;
};
