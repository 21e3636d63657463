/*
 * Builds the panel from two buttons and two labels, placed by the rectangles of EditorGeometry,
 * and passes the buttons' clicks on as its own signals. The four children belong to the panel
 * through Qt's parent link, so no destructor is needed. The panel opens nothing itself: whoever
 * connects to the signals does the work.
 */
#include "StartPanel.h"

#include "EditorGeometry.h"

#include <QIcon>
#include <QLabel>
#include <QToolButton>

using namespace EditorGeometry;

namespace {

QToolButton *pictureButton(QWidget *parent, const QString &picture, const QString &caption,
                           const Twips &place)
{
    auto *button = new QToolButton(parent);
    button->setText(caption);
    button->setIcon(QIcon(picture));
    button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setGeometry(px(place));
    QFont small = button->font();
    // The size follows the inherited font: 9 pt becomes 7.65 pt.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    button->setFont(small);
    button->setStyleSheet(QStringLiteral(
        "QToolButton { background: #ffffff; border: 1px solid #d6d6d6; border-radius: 3px; padding: 0; }"
        "QToolButton:hover { border-color: #39b767; }"
        "QToolButton:pressed { background: #e4f4ea; }"));
    return button;
}

QLabel *words(QWidget *parent, const QString &text, const Twips &place)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(px(place));
    return label;
}

} // namespace

StartPanel::StartPanel(const QString &pictureFolder, QWidget *parent)
    : QWidget(parent)
    , m_new(pictureButton(this, pictureFolder + QStringLiteral("newdict.png"), QStringLiteral("新建词库"),
                          StartNewButton))
    , m_open(pictureButton(this, pictureFolder + QStringLiteral("opendict.png"), QStringLiteral("打开词库"),
                           StartOpenButton))
{
    // A QWidget subclass paints no style-sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(QStringLiteral("startPanel"));
    // The selector names this object, so the background does not spread to the buttons and labels.
    setStyleSheet(QStringLiteral("#startPanel { background: %1; }").arg(QLatin1String(PanelColour)));
    setGeometry(px(PanelRect));
    words(this, QStringLiteral("选择一个位置来新建空词库"), StartNewWords);
    words(this, QStringLiteral("浏览一个词库文件并打开它"), StartOpenWords);
    connect(m_new, &QToolButton::clicked, this, &StartPanel::newChosen);
    connect(m_open, &QToolButton::clicked, this, &StartPanel::openChosen);
}
