#pragma once

#include <QString>

class PageFrame;
class PaneHost;
class TextPrinter;

// Prints the text of the main pane's page under the program's heading line, on the
// printer the user chooses. The header's status says so meanwhile.
class PagePrinter
{
public:
    PagePrinter(PaneHost &panes, PageFrame &frame, TextPrinter &printer);

    void print();

    static QString headingLine() { return QStringLiteral("Lexora 2004"); }
    static QString failureText() { return QStringLiteral("打印任务已经被您取消，或者遇到了错误。"); }

private:
    void setStatus(const QString &status);

    PaneHost &m_panes;
    PageFrame &m_frame;
    TextPrinter &m_printer;
};
