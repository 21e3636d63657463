#pragma once

#include <QColor>
#include <QLabel>

// A text in a chosen colour straight on its parent's picture, no background of its own; its
// lines sit close, as the launcher's two-line status line needs.
class CColorStatic : public QLabel
{
    Q_OBJECT
public:
    explicit CColorStatic(QWidget *parent = nullptr);

    void SetLabelColour(const QColor &colour);
    QColor labelColour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
};
