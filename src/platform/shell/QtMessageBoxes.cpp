#include "QtMessageBoxes.h"

#include "CjkMessageBox.h"
#include "KeyboardHolder.h"

#include <QPointer>

namespace {

QMessageBox::Icon boxIcon(MessageBoxes::Icon icon)
{
    switch (icon) {
    case MessageBoxes::Icon::None: return QMessageBox::NoIcon;
    case MessageBoxes::Icon::Information: return QMessageBox::Information;
    case MessageBoxes::Icon::Warning: return QMessageBox::Warning;
    case MessageBoxes::Icon::Error: return QMessageBox::Critical;
    case MessageBoxes::Icon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(MessageBoxes::Buttons buttons)
{
    switch (buttons) {
    case MessageBoxes::Buttons::Ok: return QMessageBox::Ok;
    case MessageBoxes::Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageBoxes::Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    }
    return QMessageBox::Ok;
}

} // namespace

QtMessageBoxes::QtMessageBoxes(QWidget *owner)
    : m_owner(owner)
{
}

MessageBoxes::Answer QtMessageBoxes::show(const QString &title, const QString &text, Icon icon, Buttons buttons)
{
    const KeyboardHolder holder(m_owner);
    // The owner may go while the box waits; the box goes with it then.
    QPointer<QMessageBox> box = NewCjkMessageBox(boxIcon(icon), title, text, boxButtons(buttons), m_owner);
    // Texts may carry paths and names from files; none of it is markup.
    box->setTextFormat(Qt::PlainText);
    // A yes/no question asks before something is replaced: the keyboard starts on "no".
    box->setDefaultButton(buttons == Buttons::YesNo ? QMessageBox::No : QMessageBox::Ok);
    box->exec();
    const QMessageBox::StandardButton chosen = box ? box->standardButton(box->clickedButton()) : QMessageBox::NoButton;
    delete box;
    holder.giveBack();
    switch (chosen) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return closedAnswer(buttons);
    }
}
