#include "QtAboutBox.h"

#include <QMessageBox>

QtAboutBox::QtAboutBox(QWidget *parent)
    : m_parent(parent)
{
}

QString QtAboutBox::title()
{
    return QStringLiteral("关于 Yomira");
}

QString QtAboutBox::text()
{
    return QStringLiteral("<h3>Yomira 日汉·汉日词典</h3>"
                          "<p>为学习日语的中文用户编写的词典：查词、索引、生词本、朗读。</p>");
}

void QtAboutBox::showAbout()
{
    QMessageBox::about(m_parent, title(), text());
}
