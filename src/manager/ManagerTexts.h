#pragma once

// The manager's own words: its title (also the error boxes' caption), the six buttons, the
// panels' questions and answers.
namespace ManagerTexts {

inline constexpr char Title[] = "Manager 词库管理器";

inline constexpr char Import[] = "导入词库";
inline constexpr char Export[] = "导出词库";
inline constexpr char Delete[] = "删除词库";
inline constexpr char Edit[] = "编辑词库";
inline constexpr char Help[] = "帮助";
inline constexpr char Exit[] = "退出";

inline constexpr char OverwriteQuestion[] = "词库已经存在，是否覆盖？";
inline constexpr char DeleteQuestion[] = "是否删除选中的词库？";
inline constexpr char Yes[] = "是";
inline constexpr char No[] = "否";

// The filter of both file dialogs.
inline constexpr char DictionaryFilter[] = "*.YOMIRA";

} // namespace ManagerTexts
