#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// A new message box whose texts show in a font that has both Chinese and Japanese
// characters, whatever the desktop's own font. The caller shows it and owns it (through
// `parent` when there is one).
QMessageBox *NewCjkMessageBox(QMessageBox::Icon icon, const QString &title, const QString &text,
                              QMessageBox::StandardButtons buttons, QWidget *parent);
