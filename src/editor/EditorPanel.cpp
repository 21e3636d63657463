/*
 * Lays out a message panel from fixed design rectangles and reports clicks as answered(index). The
 * panel does not hide itself or act on an answer, so whoever receives the signal has to do both.
 * Setting a detail text moves the buttons down, and clearing it brings them back.
 */
#include "EditorPanel.h"

#include "EditorGeometry.h"
#include "PanelKeys.h"

#include <QLabel>
#include <QPushButton>

using namespace EditorGeometry;

EditorPanel::EditorPanel(const QString &title, const QString &message, const QStringList &buttons, int keep,
                         QWidget *parent)
    : QWidget(parent)
    , m_title(new QLabel(title, this))
    , m_message(new QLabel(message, this))
    , m_detail(new QLabel(this))
{
    // A plain QWidget subclass paints a style sheet background only with this attribute. The
    // #panel selector keeps the grey off the child labels and buttons.
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(QStringLiteral("panel"));
    setStyleSheet(QStringLiteral("#panel { background: %1; }").arg(QLatin1String(PanelColour)));
    setGeometry(px(PanelRect));
    m_title->setGeometry(px(PanelTitle));
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_message->setGeometry(px(PanelMessage));
    m_detail->setGeometry(px(PanelDetail));
    m_detail->setWordWrap(true);
    m_detail->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_detail->setStyleSheet(QStringLiteral("color: #5a2a22;"));
    for (int i = 0; i < buttons.size(); ++i) {
        auto *button = new QPushButton(buttons.at(i), this);
        // Button 0 takes the first place and any later one the second, so a third would cover the
        // second.
        button->setGeometry(px(i == 0 ? PanelFirstButton : PanelSecondButton));
        connect(button, &QPushButton::clicked, this, [this, i] { Q_EMIT answered(i); });
        m_buttons.append(button);
    }
    new PanelKeys(this, {m_buttons.cbegin(), m_buttons.cend()}, keep);
}

QString EditorPanel::title() const
{
    return m_title->text();
}

QString EditorPanel::message() const
{
    return m_message->text();
}

void EditorPanel::setDetail(const QString &detail)
{
    // The reason stands under the message; the buttons make room below it.
    m_detail->setText(detail);
    const QRect place = px(PanelDetail);
    const int height = detail.isEmpty() ? 0 : m_detail->heightForWidth(place.width());
    m_detail->setGeometry(place.x(), place.y(), place.width(), height);
    // For a reason 30 pixels high this is 94 + 30 + 8 - 96 = 36: the buttons move from 96 to 132,
    // 8 below the text's end at 124.
    const int shift = detail.isEmpty() ? 0 : place.y() + height + 8 - px(PanelFirstButton).y();
    // Counted from the designed places, so repeated calls do not add up.
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->move(px(i == 0 ? PanelFirstButton : PanelSecondButton).topLeft() + QPoint(0, shift));
}

QString EditorPanel::detail() const
{
    return m_detail->text();
}

QPushButton *EditorPanel::button(int index) const
{
    // An index out of range gives nullptr.
    return m_buttons.value(index);
}
