// SPDX-License-Identifier: Apache-2.0
// The commands of chengyu-cli: a lookup through the window's own search,
// and the user's favourites and history. Each returns the exit status (0,
// or 1 when nothing was found or the idiom is unknown, after a sentence on
// stderr) and throws tools::UserError for an error, which ends with status 2.
#pragma once

#include <string>

namespace dictionary {

enum class LookupMode { kChosenByText, kInitials, kMeaning, kEnglish };
enum class LookupFormat { kEntries, kBrief, kJson };

// Opens the dictionary: dataFile when given (UTF-8, as typed), else data.vrn
// as the window finds it. Throws UserError naming the file, or the folders
// looked in, when it cannot be opened.
void OpenDictionaryFile(const std::string& dataFile);

// Searches the open dictionary for text (UTF-8) and prints each hit once.
// Chosen by text, pinyin typed with tones and text without Chinese are
// searched as pinyin, any other text by meaning; kEnglish searches the
// English senses alone.
int Lookup(const std::string& text, LookupMode mode, LookupFormat format);

// Prints the favourites, in the order added: idiom, a tab, its pinyin.
int ListFavourites();
// Adds idiom (UTF-8) to the favourites; 1 when the dictionary has no such idiom.
int AddFavourite(const std::string& idiom);
// Takes idiom off the favourites; 1 when it is not there.
int RemoveFavourite(const std::string& idiom);
// Writes the favourites to file (UTF-8 name) for Anki's import.
int ExportFavourites(const std::string& file);
// Prints the history, the latest first; with clear, empties it instead.
int History(bool clear);

}  // namespace dictionary
