#include "PreviewRendering.h"

#include "ErrorReasons.h"
#include "entry/EntryRendering.h"
#include "entry/EntryTemplates.h"

QString PreviewEditLink()
{
    // The first paragraph keeps the link clear of the record navigator, which lies over the
    // page's top left corner.
    return QStringLiteral("<P>　</P><P><a  href=\"|EDIT\"><b>此为预览视图内容，点击这里可以切换到编辑视图。</b></a></P>");
}

QString RenderPreview(const EntryRecord &stored, const QString &sysFolder)
{
    QString error;
    const std::optional<EntryTemplates> templates = EntryTemplates::loadStrict(sysFolder, &error);
    if (!templates)
        return PreviewEditLink() + QStringLiteral("<p>") + ErrorReasons::templateUnreadable(error).toHtmlEscaped()
            + QStringLiteral("</p>");
    return PreviewEditLink()
        + RenderEntryHead(*templates, stored.hanri, stored.jiaming, stored.hanzi, stored.yindiao, ReadAloudLink::LeftOut)
        + RenderEntryDetails(*templates, stored.hanri, [&stored](EntryRecord::Field field) { return stored.text(field); });
}
