// SPDX-License-Identifier: Apache-2.0
// Windows errors as the engine reports them: as the errno value that fits,
// and where none does, as kWindowsErrorBase plus the system's error code, so
// that the tool can name them with the system's own message.
#pragma once

#include <cstdint>
#include <string>

namespace recorddb {

// Above every errno value and apart from the engine's own (negative) causes.
inline constexpr int32_t kWindowsErrorBase = 0x20000000;

// Returns whether error carries a Windows error code.
inline bool IsWindowsError(int32_t error) { return error >= kWindowsErrorBase; }

// Returns the errno value (<cerrno>) that the Windows error code stands for,
// or kWindowsErrorBase plus the code where none does.
int ErrnoOfWindowsError(unsigned long code);

// Returns a Windows error code that ErrnoOfWindowsError maps to error: the
// code that error carries, or one that stands for the errno value
// (ERROR_GEN_FAILURE, which reads as EIO, for a value no code stands for).
unsigned long WindowsErrorOfErrno(int error);

// ErrnoOfWindowsError(GetLastError()): the cause of a failed call.
int LastWindowsError();

// Returns the system's description of the Windows error that error carries,
// in the user's language, as UTF-8 without a final full stop or line break;
// "" when the system has none.
std::string WindowsErrorText(int32_t error);

}  // namespace recorddb
