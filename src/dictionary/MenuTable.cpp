/*
 * Holds the fixed tables behind the popup menus and loads them into a CommandBar. build() adds the
 * buttons and then builds the four bars; showEditItemsFor() afterwards fits the edit menu to the
 * place it is opened from. An item's key starts with its bar's key and a colon, and MenuDispatch
 * compares against the same keys, so a key renamed here has to be renamed there and in the other
 * tables too.
 */
#include "MenuTable.h"

#include "CommandBar.h"

namespace MenuTable {

// Each row gives key, picture index, caption and style. The index counts into MenuIcons(), so 5 is
// cut; -1 lies outside that list and marks a row without a picture. Rows with the same caption,
// such as "EDIT:FUZHI" and "EDIT:FUZHI2", act on different panes and are not shown together.
const std::vector<Row> &buttons()
{
    static const std::vector<Row> rows = {
        {"EDIT", -1, "EDIT", ButtonStyle::Item},
        {"EDIT:LANGDU", 4, "朗读(&R)", ButtonStyle::Item},
        {"EDIT:SEP3", -1, "", ButtonStyle::Separator},
        {"EDIT:JIANQIE", 5, "剪切(&T)", ButtonStyle::Item},
        {"EDIT:FUZHI", 6, "复制(&C)", ButtonStyle::Item},
        {"EDIT:FUZHI2", 6, "复制(&C)", ButtonStyle::Item},
        {"EDIT:ZHANTIE", 7, "粘贴(&P)", ButtonStyle::Item},
        {"EDIT:QUANXUAN2", -1, "全选(&A)", ButtonStyle::Item},
        {"EDIT:SEP1", -1, "", ButtonStyle::Separator},
        {"EDIT:QUANXUAN", -1, "全选(&A)", ButtonStyle::Item},
        {"EDIT:SHANCHU", -1, "删除(&D)", ButtonStyle::Item},
        {"EDIT:SEP2", -1, "", ButtonStyle::Separator},
        {"EDIT:CTOJ", -1, "转换为日文汉字(&J)", ButtonStyle::Item},
        {"EDIT:JTOC", -1, "转换为中文汉字(&H)", ButtonStyle::Item},
        {"EDIT:DAYIN", 9, "打印(&P)", ButtonStyle::Item},
        {"EDIT:BAOCUN", 8, "保存(&S)", ButtonStyle::Item},
        {"JIANSUO", -1, "JIANSUO", ButtonStyle::Item},
        {"JIANSUO:KUAISUJIANSUO", -1, "快速检索", ButtonStyle::Option},
        {"JIANSUO:BIAOZHUNJIANSUO", -1, "标准检索", ButtonStyle::Option},
        {"JIANSUO:QUANWENJIANSUO", -1, "全文检索", ButtonStyle::Option},
        {"JIANSUO:SEP1", -1, "", ButtonStyle::Separator},
        {"JIANSUO:FENYEJIANSUO", -1, "分页检索", ButtonStyle::Check},
        {"JIANSUO:KSPP", -1, "快速匹配", ButtonStyle::Check},
        {"MAIN", -1, "MAIN", ButtonStyle::Item},
        {"MAIN:SHENGCIBEN", -1, "生词本(&N)", ButtonStyle::Item},
        {"MAIN:REKALLO", 0, "日语背单词(&W)", ButtonStyle::Item},
        {"MAIN:CIKUBIANJIQI", 2, "词库编辑器(&E)", ButtonStyle::Item},
        {"MAIN:CIKUGUANLIQI", 3, "词库管理器(&M)", ButtonStyle::Item},
        {"MAIN:SEP2", -1, "", ButtonStyle::Separator},
        {"MAIN:PINGMUQUCI", -1, "启用屏幕取词(&G)", ButtonStyle::Check},
        {"MAIN:JIKAOJIYI", -1, "启用即拷即译(&C)", ButtonStyle::Check},
        {"MAIN:WEIXINGCHUANGKOU", -1, "启用微型窗口(&I)", ButtonStyle::Check},
        {"MAIN:SEP1", -1, "", ButtonStyle::Separator},
        {"MAIN:HELP", 10, "帮助(&H)", ButtonStyle::Item},
        {"MAIN:UP", -1, "检查更新(&U)...", ButtonStyle::Item},
        {"MAIN:ABOUT", -1, "关于(&A)...", ButtonStyle::Item},
        {"MAIN:END", -1, "退出(&Q)", ButtonStyle::Item},
        {"SERVER", -1, "SERVER", ButtonStyle::Item},
        {"SERVER:START", 1, "显示Lexora窗口(&W)", ButtonStyle::Item},
        {"SERVER:ABOUT", -1, "关于Lexora(&A)...", ButtonStyle::Item},
        {"SERVER:END", -1, "退出(&Q)", ButtonStyle::Item},
    };
    return rows;
}

// Each of these keys also has a row of its own in buttons(), with the key as its caption.
const std::vector<QString> &barKeys()
{
    static const std::vector<QString> keys = {
        QStringLiteral("EDIT"), QStringLiteral("MAIN"), QStringLiteral("SERVER"), QStringLiteral("JIANSUO")};
    return keys;
}

// buildBar() is given nothing but a bar's key, so the buttons are added first. The captions hold
// Chinese text, which fromLatin1() would garble.
void build(CommandBar &bar)
{
    for (const Row &row : buttons())
        bar.addButton(QString::fromUtf8(row.key), row.icon, QString::fromUtf8(row.caption), row.style);
    for (const QString &key : barKeys())
        bar.buildBar(key);
}

namespace {

// One flag for each EditPlace, telling whether the item is shown there.
struct EditVisibility {
    const char *key;
    bool inputBox;
    bool entryPage;
    bool helpPage;
};

// Covers the "EDIT:" rows of buttons(), separators included; a new edit item needs a row here to
// be shown or hidden by place. The help page shows what the entry page does, less "EDIT:LANGDU"
// and the separator "EDIT:SEP3" after it.
const EditVisibility editTable[] = {
    {"EDIT:LANGDU", false, true, false},
    {"EDIT:SEP3", false, true, false},
    {"EDIT:JIANQIE", true, false, false},
    {"EDIT:FUZHI", true, false, false},
    {"EDIT:FUZHI2", false, true, true},
    {"EDIT:ZHANTIE", true, false, false},
    {"EDIT:QUANXUAN2", false, true, true},
    {"EDIT:SEP1", true, false, false},
    {"EDIT:QUANXUAN", true, false, false},
    {"EDIT:SHANCHU", true, false, false},
    {"EDIT:SEP2", true, true, true},
    {"EDIT:CTOJ", true, false, false},
    {"EDIT:JTOC", true, false, false},
    {"EDIT:DAYIN", false, true, true},
    {"EDIT:BAOCUN", false, true, true},
};

} // namespace

// Looks the key up in editTable and picks the flag for the place. A key without a row, such as
// "MAIN:HELP" or the bare "EDIT", gives false.
bool editItemShown(const QString &key, EditPlace place)
{
    for (const EditVisibility &row : editTable) {
        if (key == QLatin1String(row.key)) {
            switch (place) {
            case EditPlace::InputBox:
                return row.inputBox;
            case EditPlace::EntryPage:
                return row.entryPage;
            case EditPlace::HelpPage:
                return row.helpPage;
            }
        }
    }
    return false;
}

// Sets every row, hidden ones as well as shown ones, so nothing remains from the place the menu
// was last opened for. Items of the other bars are not touched.
void showEditItemsFor(CommandBar &bar, EditPlace place)
{
    for (const EditVisibility &row : editTable) {
        const QString key = QLatin1String(row.key);
        bar.setVisible(key, editItemShown(key, place));
    }
}

// Pairs each mode's key with the digit stored as the JSMS setting and the caption for the header.
// The rows follow the digits, not the menu, where "JIANSUO:KUAISUJIANSUO" (digit 1) comes first.
// The captions repeat those in buttons(), so the two have to be changed together.
const std::vector<SearchMode> &searchModes()
{
    static const std::vector<SearchMode> modes = {
        {"JIANSUO:BIAOZHUNJIANSUO", "0", "标准检索"},
        {"JIANSUO:KUAISUJIANSUO", "1", "快速检索"},
        {"JIANSUO:QUANWENJIANSUO", "2", "全文检索"},
    };
    return modes;
}

} // namespace MenuTable
