// SPDX-License-Identifier: Apache-2.0
// What a screen reader reads of a line edit: its text, caret, selection and
// editing, as Qt's own accessible line edit gives them, but with the text's
// attributes answered as one run over the whole text. Qt 6.4 answers each
// offset with an empty run, (offset, offset), and Orca, which reads a line
// run by run, then loses the last character of every line it says: "hst"
// for a search box holding "hstz", "chengyu-anki.tx" for a file name.
#pragma once

namespace dictionary {

// Makes every line edit of the program answer assistive technology through
// the accessible object described above; call it before a screen reader
// first asks for one. Calls after the first do nothing.
void MakeLineEditsWholeTextAccessible();

}  // namespace dictionary
