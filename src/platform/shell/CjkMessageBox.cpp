#include "CjkMessageBox.h"

#include "CjkFont.h"

#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>
#include <QEvent>

namespace {

// The focus mark drawn from the moment the box shows (a window starts without it until a key
// moves the focus), so the user sees which answer Enter and Space give.
class FocusMarkShown : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            static_cast<QWidget *>(watched)->setAttribute(Qt::WA_KeyboardFocusChange);
        return false;
    }
};

} // namespace

QMessageBox *NewCjkMessageBox(QMessageBox::Icon icon, const QString &title, const QString &text,
                              QMessageBox::StandardButtons buttons, QWidget *parent)
{
    auto *box = new QMessageBox(icon, title, text, buttons, parent);
    box->installEventFilter(new FocusMarkShown(box));
    QFont font = box->font();
    CjkFont::putFirst(font);
    box->setFont(font);
    // The box is at least as wide as its title with the caption's buttons beside it, so that
    // a window manager does not cut the title short.
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout())) {
        const int captionButtons = 4 * QFontMetrics(font).height() + 48;
        const int width = QFontMetrics(font).horizontalAdvance(title) + captionButtons;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    return box;
}
