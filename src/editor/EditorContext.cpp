#include "EditorContext.h"

#include "install/InstallLayout.h"

QString EditorContext::pageFile(bool chineseToJapanese) const
{
    return programFolder
        + QLatin1String(chineseToJapanese ? InstallLayout::ChineseEntryForm : InstallLayout::JapaneseEntryForm);
}
