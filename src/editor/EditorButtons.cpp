/*
 * Holds the editor's buttons as one table and hands them to a command bar. addTo walks the table
 * from top to bottom, so the row order is the order of creation. The keys tie the parts together:
 * the same text names a button here, is listed in fileDependent when it needs an open file, and is
 * compared in Editor::run. Changing a key in one place alone breaks that link without any error
 * from the compiler.
 */
#include "EditorButtons.h"

#include "CommandBar.h"

namespace EditorButtons {

namespace {

// For example, ctrl(Qt::Key_N) is the shortcut Ctrl+N.
QKeySequence ctrl(Qt::Key key)
{
    // The modifier and the key are joined into one key press. Two separate arguments would mean
    // two presses, one after the other.
    return QKeySequence(Qt::CTRL | key);
}

} // namespace

// A tool-bar row has the last part of its menu twin's key, which is what lets the editor treat
// both alike. Shortcuts stand in the menu rows alone; giving one to the tool-bar twin too would
// make two buttons claim the same key press.
const std::vector<Row> &rows()
{
    using S = ButtonStyle;
    // Built on the first call and kept until the program ends, so references to the rows stay
    // valid. The key and caption pointers refer to string literals and need no owner.
    static const std::vector<Row> table = {
        // The menu bar's titles.
        {"MENU:FILE", -1, "文件(&F)", S::Item, {}},
        {"MENU:EDIT", -1, "编辑(&E)", S::Item, {}},
        {"MENU:VIEW", -1, "视图(&V)", S::Item, {}},
        {"MENU:DICT", -1, "词库(&D)", S::Item, {}},
        {"MENU:HELP", -1, "帮助(&H)", S::Item, {}},
        // Their items.
        {"MENU:FILE:新建", 1, "新建(&N)...", S::Item, ctrl(Qt::Key_N)},
        {"MENU:FILE:打开", 2, "打开(&O)...", S::Item, ctrl(Qt::Key_O)},
        {"MENU:FILE:另存为", -1, "另存为(&A)...", S::Item, {}},
        {"MENU:FILE:关闭", -1, "关闭(&C)", S::Item, {}},
        {"MENU:FILE:L1", -1, "", S::Separator, {}},
        {"MENU:FILE:退出", -1, "退出(&X)", S::Item, {}},
        {"MENU:EDIT:撤销", 6, "撤销(&U)", S::Item, ctrl(Qt::Key_Z)},
        {"MENU:EDIT:重复", 7, "重复(&R)", S::Item, {}},
        {"MENU:EDIT:SEP1", -1, "", S::Separator, {}},
        {"MENU:EDIT:剪切", 3, "剪切(&T)", S::Item, ctrl(Qt::Key_X)},
        {"MENU:EDIT:复制", 4, "复制(&C)", S::Item, ctrl(Qt::Key_C)},
        {"MENU:EDIT:粘贴", 5, "粘贴(&P)", S::Item, ctrl(Qt::Key_V)},
        {"MENU:EDIT:SEP2", -1, "", S::Separator, {}},
        {"MENU:EDIT:转换为日文汉字", -1, "转换为日文汉字(&J)", S::Item, {}},
        {"MENU:EDIT:转换为中文汉字", -1, "转换为中文汉字(&N)", S::Item, {}},
        {"MENU:DICT:添加", 8, "添加(&A)", S::Item, QKeySequence(Qt::Key_F2)},
        {"MENU:DICT:删除", 9, "删除(&D)", S::Item, QKeySequence(Qt::Key_F3)},
        {"MENU:DICT:搜索", -1, "搜索(&S)", S::Item, {}},
        {"MENU:DICT:SEP2", -1, "", S::Separator, {}},
        {"MENU:DICT:日汉", -1, "日汉录入模式(&J)", S::Option, QKeySequence(Qt::Key_F6)},
        {"MENU:DICT:汉日", -1, "汉日录入模式(&C)", S::Option, QKeySequence(Qt::Key_F7)},
        {"MENU:DICT:SEP1", -1, "", S::Separator, {}},
        // Listed previous, next, first, last; their keys are F10, F11, F9, F12.
        {"MENU:DICT:上一条", -1, "移动到上一条(&P)", S::Item, QKeySequence(Qt::Key_F10)},
        {"MENU:DICT:下一条", -1, "移动到下一条(&N)", S::Item, QKeySequence(Qt::Key_F11)},
        {"MENU:DICT:最前", -1, "移动到最前(&F)", S::Item, QKeySequence(Qt::Key_F9)},
        {"MENU:DICT:最后", -1, "移动到最后(&L)", S::Item, QKeySequence(Qt::Key_F12)},
        {"MENU:VIEW:编辑", -1, "编辑视图(&E)", S::Check, {}},
        {"MENU:VIEW:预览", -1, "预览视图(&P)", S::Check, {}},
        {"MENU:HELP:内容", 0, "内容(&C)...", S::Item, QKeySequence(Qt::Key_F1)},
        {"MENU:HELP:关于", -1, "关于(&A)...", S::Item, {}},
        // The tool bar: the caption is the key's last part.
        {"TOOLBAR:新建", 1, "新建", S::Item, {}},
        {"TOOLBAR:打开", 2, "打开", S::Item, {}},
        {"TOOLBAR:L1", 2, "L1", S::Separator, {}},
        {"TOOLBAR:剪切", 3, "剪切", S::Item, {}},
        {"TOOLBAR:复制", 4, "复制", S::Item, {}},
        {"TOOLBAR:粘贴", 5, "粘贴", S::Item, {}},
        {"TOOLBAR:L2", 2, "L2", S::Separator, {}},
        {"TOOLBAR:撤销", 6, "撤销", S::Item, {}},
        {"TOOLBAR:重复", 7, "重复", S::Item, {}},
        {"TOOLBAR:L3", 2, "L3", S::Separator, {}},
        {"TOOLBAR:添加", 8, "添加", S::Item, {}},
        {"TOOLBAR:删除", 9, "删除", S::Item, {}},
        {"TOOLBAR:L4", 2, "L4", S::Separator, {}},
        {"TOOLBAR:编辑", 10, "编辑", S::Check, {}},
        {"TOOLBAR:预览", 11, "预览", S::Check, {}},
        {"TOOLBAR:L5", 2, "L5", S::Separator, {}},
        {"TOOLBAR:日汉", 12, "日汉", S::Check, {}},
        {"TOOLBAR:汉日", 13, "汉日", S::Check, {}},
        {"TOOLBAR:L6", 2, "L6", S::Separator, {}},
        {"TOOLBAR:帮助", 0, "帮助", S::Item, {}},
    };
    return table;
}

void addTo(CommandBar &bar)
{
    // Keys and captions contain Chinese characters stored as UTF-8 bytes, so they must be decoded
    // as UTF-8; a Latin-1 conversion would give keys that match nothing in the editor.
    for (const Row &row : rows())
        bar.addButton(QString::fromUtf8(row.key), row.icon, QString::fromUtf8(row.caption), row.style,
                      row.shortcut);
}

// A menu command and its tool-bar twin are listed separately, since each button is switched by its
// full key. New, open, exit and help are left out because they work without a file. A new command
// that needs a document belongs here under both of its keys.
const QStringList &fileDependent()
{
    // The rows carry no mark for this, so each key is spelled out again and must equal the one in
    // the table character for character.
    static const QStringList keys = {
        QStringLiteral("MENU:FILE:另存为"),     QStringLiteral("MENU:FILE:关闭"),
        QStringLiteral("MENU:EDIT:撤销"),       QStringLiteral("MENU:EDIT:重复"),
        QStringLiteral("MENU:EDIT:剪切"),       QStringLiteral("MENU:EDIT:复制"),
        QStringLiteral("MENU:EDIT:粘贴"),       QStringLiteral("MENU:EDIT:转换为日文汉字"),
        QStringLiteral("MENU:EDIT:转换为中文汉字"), QStringLiteral("TOOLBAR:撤销"),
        QStringLiteral("TOOLBAR:重复"),         QStringLiteral("TOOLBAR:剪切"),
        QStringLiteral("TOOLBAR:复制"),         QStringLiteral("TOOLBAR:粘贴"),
        QStringLiteral("TOOLBAR:添加"),         QStringLiteral("TOOLBAR:删除"),
        QStringLiteral("MENU:DICT:添加"),       QStringLiteral("MENU:DICT:删除"),
        QStringLiteral("MENU:DICT:搜索"),       QStringLiteral("MENU:DICT:日汉"),
        QStringLiteral("MENU:DICT:汉日"),       QStringLiteral("MENU:DICT:下一条"),
        QStringLiteral("MENU:DICT:上一条"),     QStringLiteral("MENU:DICT:最前"),
        QStringLiteral("MENU:DICT:最后"),       QStringLiteral("MENU:VIEW:编辑"),
        QStringLiteral("MENU:VIEW:预览"),       QStringLiteral("TOOLBAR:编辑"),
        QStringLiteral("TOOLBAR:预览"),         QStringLiteral("TOOLBAR:日汉"),
        QStringLiteral("TOOLBAR:汉日"),
    };
    return keys;
}

} // namespace EditorButtons
