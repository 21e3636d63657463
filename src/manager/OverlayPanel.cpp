/*
 * Lays out a question with two answer buttons and reports the click as answered(true) or
 * answered(false); it does not hide itself, so whoever receives the answer must.
 */
#include "OverlayPanel.h"

#include "ManagerGeometry.h"
#include "ManagerTexts.h"
#include "PanelKeys.h"

#include <QLabel>
#include <QPushButton>

using namespace ManagerGeometry;

OverlayPanel::OverlayPanel(const QString &question, QWidget *parent)
    : QFrame(parent)
    , m_question(new QLabel(question, this))
    , m_yes(new QPushButton(QString::fromUtf8(ManagerTexts::Yes), this))
    , m_no(new QPushButton(QString::fromUtf8(ManagerTexts::No), this))
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    // Without a filled background the list and buttons beneath would show through.
    setAutoFillBackground(true);
    QPalette face = palette();
    face.setColor(QPalette::Window, QColor(QLatin1String(FaceColour)));
    setPalette(face);
    setGeometry(px(PanelSheet));
    // Children are placed inside the border, as on the designed sheet.
    m_question->setGeometry(px(Question));
    m_yes->setGeometry(px(YesButton));
    m_no->setGeometry(px(NoButton));
    connect(m_yes, &QPushButton::clicked, this, [this] { Q_EMIT answered(true); });
    connect(m_no, &QPushButton::clicked, this, [this] { Q_EMIT answered(false); });
    // The 1 is the place of m_no in the list of buttons.
    new PanelKeys(this, {m_yes, m_no}, 1);
    // Starts hidden, so the window's checks do not count it as shown.
    hide();
}

QString OverlayPanel::question() const
{
    return m_question->text();
}
