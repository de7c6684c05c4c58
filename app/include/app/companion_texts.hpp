// SPDX-License-Identifier: Apache-2.0
// The texts of the learner's companion that both window layers show: the
// lists window, the right-click menu's commands and the messages about the
// user's files. GBK bytes, the text beside each.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dictionary::companion_texts {

inline constexpr const char* kListsTitle = "\xC9\xFA\xB4\xCA\xB1\xBE";                        // 生词本
inline constexpr const char* kFavouritesTabText = "\xC9\xFA\xB4\xCA\xB1\xBE";                     // 生词本
inline constexpr const char* kHistoryTabText = "\xC0\xFA\xCA\xB7";                                // 历史
inline constexpr const char* kExportButton = "\xB5\xBC\xB3\xF6\xB5\xBD Anki\xA1\xAD";         // 导出到 Anki…
inline constexpr const char* kClearHistoryButton = "\xC7\xE5\xBF\xD5\xC0\xFA\xCA\xB7";        // 清空历史
inline constexpr const char* kCancelText = "\xC8\xA1\xCF\xFB";                                   // 取消
inline constexpr const char* kAddFavourite = "\xBC\xD3\xC8\xEB\xC9\xFA\xB4\xCA\xB1\xBE";      // 加入生词本
inline constexpr const char* kRemoveFavourite = "\xD2\xC6\xB3\xF6\xC9\xFA\xB4\xCA\xB1\xBE";   // 移出生词本
inline constexpr const char* kCopyIdiomText = "\xB8\xB4\xD6\xC6\xB3\xC9\xD3\xEF";                 // 复制成语
inline constexpr const char* kCopyEntryText = "\xB8\xB4\xD6\xC6\xB4\xCA\xCC\xF5";                 // 复制词条
inline constexpr const char* kFollowChainText = "\xB3\xC9\xD3\xEF\xBD\xD3\xC1\xFA";                 // 成语接龙
inline constexpr const char* kOpenListsText = "\xB4\xF2\xBF\xAA\xC9\xFA\xB4\xCA\xB1\xBE\xA1\xAD";  // 打开生词本…
// The notes that Ctrl+D, Delete in the lists and an export leave, and what screen readers hear
// of the entry pane while its idiom is in the 生词本.
inline constexpr const char* kAddedNote = "\xD2\xD1\xBC\xD3\xC8\xEB\xC9\xFA\xB4\xCA\xB1\xBE";    // 已加入生词本
inline constexpr const char* kRemovedNote = "\xD2\xD1\xD2\xC6\xB3\xF6\xC9\xFA\xB4\xCA\xB1\xBE";  // 已移出生词本
inline constexpr const char* kRemovedFromHistoryNote = "\xD2\xD1\xD2\xC6\xB3\xF6\xC0\xFA\xCA\xB7";  // 已移出历史
inline constexpr const char* kExportedNote = "\xD2\xD1\xB5\xBC\xB3\xF6\xB5\xBD";                    // 已导出到
inline constexpr const char* kFavouriteDescription = "\xD2\xD1\xD4\xDA\xC9\xFA\xB4\xCA\xB1\xBE";  // 已在生词本
// （词典中已无）: marks a listed idiom that the dictionary's data no longer holds.
inline constexpr const char* kNotInData = "\xA3\xA8\xB4\xCA\xB5\xE4\xD6\xD0\xD2\xD1\xCE\xDE\xA3\xA9";

// Returns the question asked before the history's count entries are
// emptied (GBK): 确定要清空全部 N 条历史吗？清空后无法恢复。
std::string ClearHistoryQuestion(size_t count);

// The names of the two kinds of Anki card in the export dialog.
inline constexpr const char* kBasicCardText = "Anki \xCE\xCA\xB4\xF0\xBF\xA8";  // Anki 问答卡
inline constexpr const char* kClozeCardText = "Anki \xCC\xEE\xBF\xD5\xBF\xA8";  // Anki 填空卡

// Returns a message's text (GBK) for a failure of the user's files: what
// failed (the texts below), the file, and the cause (an errno value or an
// engine kDb cause; 0 for none) in words.
std::string FileMessage(const char* what, std::string_view fileName, int32_t cause);

// Returns the note (GBK) that an export to fileName leaves: 已导出到 and
// the file's name without its folder.
std::string ExportedNote(std::string_view fileName);

// 文件无法读取，已改名保存为: (the file itself was renamed)
inline constexpr const char* kSetAside =
    "\xCE\xC4\xBC\xFE\xCE\xDE\xB7\xA8\xB6\xC1\xC8\xA1\xA3\xAC\xD2\xD1\xB8\xC4\xC3\xFB\xB1\xA3\xB4\xE6\xCE\xAA:";
// 并已新建一个空的文件。
inline constexpr const char* kFreshList = "\xB2\xA2\xD2\xD1\xD0\xC2\xBD\xA8\xD2\xBB\xB8\xF6\xBF\xD5\xB5\xC4\xCE\xC4\xBC\xFE\xA1\xA3";
// 文件无法读取，已复制一份保存为:
inline constexpr const char* kCopiedAside =
    "\xCE\xC4\xBC\xFE\xCE\xDE\xB7\xA8\xB6\xC1\xC8\xA1\xA3\xAC\xD2\xD1\xB8\xB4\xD6\xC6\xD2\xBB\xB7\xDD\xB1\xA3\xB4\xE6\xCE\xAA:";
// 文件无法读取，其内容早已另存为:
inline constexpr const char* kKeptAside =
    "\xCE\xC4\xBC\xFE\xCE\xDE\xB7\xA8\xB6\xC1\xC8\xA1\xA3\xAC\xC6\xE4\xC4\xDA\xC8\xDD\xD4\xE7\xD2\xD1\xC1\xED\xB4\xE6\xCE\xAA:";
// 文件中有无法读取的条目，已复制一份保存为:
inline constexpr const char* kSomeUnreadable =
    "\xCE\xC4\xBC\xFE\xD6\xD0\xD3\xD0\xCE\xDE\xB7\xA8\xB6\xC1\xC8\xA1\xB5\xC4\xCC\xF5\xC4\xBF\xA3\xAC"
    "\xD2\xD1\xB8\xB4\xD6\xC6\xD2\xBB\xB7\xDD\xB1\xA3\xB4\xE6\xCE\xAA:";
// 其余条目均已保留。
inline constexpr const char* kOthersKept = "\xC6\xE4\xD3\xE0\xCC\xF5\xC4\xBF\xBE\xF9\xD2\xD1\xB1\xA3\xC1\xF4\xA1\xA3";
// 文件无法读取，也无法另存，已保持原样:
inline constexpr const char* kCannotSetAside =
    "\xCE\xC4\xBC\xFE\xCE\xDE\xB7\xA8\xB6\xC1\xC8\xA1\xA3\xAC\xD2\xB2\xCE\xDE\xB7\xA8\xC1\xED\xB4\xE6\xA3\xAC"
    "\xD2\xD1\xB1\xA3\xB3\xD6\xD4\xAD\xD1\xF9:";
// 这是一个链接，生词本不经链接读写:
inline constexpr const char* kLinkRefused =
    "\xD5\xE2\xCA\xC7\xD2\xBB\xB8\xF6\xC1\xB4\xBD\xD3\xA3\xAC\xC9\xFA\xB4\xCA\xB1\xBE\xB2\xBB\xBE\xAD\xC1\xB4\xBD\xD3\xB6\xC1\xD0\xB4:";
inline constexpr const char* kCannotRead = "\xCE\xDE\xB7\xA8\xB6\xC1\xC8\xA1\xCE\xC4\xBC\xFE:";  // 无法读取文件:
inline constexpr const char* kCannotLock = "\xCE\xDE\xB7\xA8\xCB\xF8\xB6\xA8\xCE\xC4\xBC\xFE:";  // 无法锁定文件:
inline constexpr const char* kCannotSave = "\xCE\xDE\xB7\xA8\xB1\xA3\xB4\xE6\xCE\xC4\xBC\xFE:";  // 无法保存文件:
// 无法建立保存生词本的文件夹:
inline constexpr const char* kNoFolder =
    "\xCE\xDE\xB7\xA8\xBD\xA8\xC1\xA2\xB1\xA3\xB4\xE6\xC9\xFA\xB4\xCA\xB1\xBE\xB5\xC4\xCE\xC4\xBC\xFE\xBC\xD0:";
inline constexpr const char* kCannotExport = "\xCE\xDE\xB7\xA8\xB5\xBC\xB3\xF6\xB5\xBD\xCE\xC4\xBC\xFE:";  // 无法导出到文件:

}  // namespace dictionary::companion_texts
