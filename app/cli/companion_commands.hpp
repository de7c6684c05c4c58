// SPDX-License-Identifier: Apache-2.0
// The commands of chengyu-cli: a lookup through the window's own search,
// and the user's favourites and history. Each returns the exit status (0,
// or 1 when nothing was found or the idiom is unknown, after a sentence on
// stderr) and throws console::UserError for an error, which ends with status 2.
#pragma once

#include <string>

#include "app/anki_export.hpp"

namespace dictionary {

enum class LookupMode { kChosenByText, kInitials, kMeaning, kEnglish };
enum class LookupFormat { kEntries, kBrief, kJson };

// Opens the dictionary: dataFile when given (UTF-8, as typed), else data.vrn
// as the window finds it. Throws UserError naming the file, or the folders
// looked in, when it cannot be opened.
void OpenDictionaryFile(const std::string& dataFile);

// Searches the open dictionary for text (UTF-8) and prints each hit once.
// Chosen by text, pinyin typed with tones and text without Chinese that is
// no pattern are searched as pinyin, any other text by meaning; kEnglish
// searches the English senses alone. With text "-", looks up each line of
// standard input that is not blank, their outputs parted by a blank line;
// 0 when any of them found a hit.
int Lookup(const std::string& text, LookupMode mode, LookupFormat format);

// Prints the idioms that begin with the last character of idiom (UTF-8), as
// the window's 成语接龙 lists them; with bySound, then those that begin with
// another character of its toneless syllable (1 when idiom is not in the
// dictionary, whose pinyin gives that syllable).
int Chain(const std::string& idiom, bool bySound, LookupFormat format);

// Prints the favourites, in the order added: idiom, a tab, its pinyin.
int ListFavourites();
// Adds idiom (UTF-8) to the favourites; 1 when the dictionary has no such idiom.
int AddFavourite(const std::string& idiom);
// Takes idiom off the favourites; 1 when it is not there.
int RemoveFavourite(const std::string& idiom);
// Writes the favourites to file (UTF-8 name) for Anki's import, as cards of
// the kind card.
int ExportFavourites(const std::string& file, AnkiCard card);
// Prints the history, the latest first; with clear, empties it instead.
int History(bool clear);

}  // namespace dictionary
