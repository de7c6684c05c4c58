// SPDX-License-Identifier: Apache-2.0
// Standard output that could not be written is a failure of the command: a
// backup made by redirecting `export` must not be cut short in silence.
#pragma once

namespace console {

// Makes std::cout write to standard output through a buffer that keeps the
// cause of a failed write (on POSIX systems; elsewhere the C library's
// stdout stays). Call once, before anything is written.
void KeepOutputErrors();

// Flushes standard output; throws UserError naming the cause ("Cannot write
// the output: the disk is full.") when any write to it has failed.
void FinishOutput();

}  // namespace console
