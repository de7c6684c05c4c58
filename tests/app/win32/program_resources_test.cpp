// SPDX-License-Identifier: Apache-2.0
// What Windows shows about the two programs, read from the built files as
// Explorer reads them: the version information of chengyu.exe and
// recorddb.exe, the icon's image sizes, the manifests' dpi and long path awareness.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "config/version.hpp"

namespace {

// A program of the build, found from this test program's own place in it.
std::wstring BuiltProgram(const wchar_t* relative) {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path = self;
  // The first cut drops the test program's file name and the next three drop folders, so
  // X:\out\a\b\c\test.exe gives X:\out. The test program must therefore sit exactly three folders
  // below the folder that holds bin.
  for (int up = 0; up < 4; ++up) path.resize(path.find_last_of(L"\\/"));
  return path + L"\\" + relative;
}

std::wstring Widen(const char* text) {
  std::wstring wide(std::strlen(text), L'\0');
  // The length -1 makes the call count the terminator too, hence + 1 on the room offered and - 1
  // on the result. For "1.2.3" strlen gives 5, the call returns 6 and the string keeps 5. UTF-16
  // never needs more units than UTF-8 has bytes, so the first size is enough.
  wide.resize(static_cast<size_t>(
      MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), static_cast<int>(wide.size()) + 1) - 1));
  return wide;
}

TEST(ProgramResourcesTest, BothProgramsCarryTheirVersionInformation) {
  const struct {
    const wchar_t* program;
    const wchar_t* originalName;
  } kPrograms[] = {{L"bin\\chengyu.exe", L"chengyu.exe"}, {L"bin\\recorddb.exe", L"recorddb.exe"}};
  for (const auto& p : kPrograms) {
    const std::wstring file = BuiltProgram(p.program);
    SCOPED_TRACE(std::string(file.begin(), file.end()));
    // The size is 0 for a file without version information, which leaves the buffer empty for the
    // next check to catch.
    std::vector<char> data(GetFileVersionInfoSizeW(file.c_str(), nullptr));
    ASSERT_FALSE(data.empty());
    ASSERT_TRUE(GetFileVersionInfoW(file.c_str(), 0, static_cast<DWORD>(data.size()), data.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT size = 0;
    // The pointer returned lies inside data, as do the string values queried below, so data must
    // outlive them all.
    ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &size));
    const std::wstring version = Widen(CHENGYU_VERSION);
    wchar_t numbers[64];
    // Each DWORD packs two numbers: 0x00010002 reads as 1.2. The fourth number, the low word of
    // dwFileVersionLS, is not compared.
    swprintf(numbers, 64, L"%u.%u.%u", HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
             HIWORD(fixed->dwFileVersionLS));
    EXPECT_EQ(numbers, version);
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    const struct {
      const wchar_t* name;
      std::wstring value;
    } kStrings[] = {
        {L"ProductName", L"\u9701\u5DDD\u6210\u8BED\u5C0F\u8BCD\u5178"},  // 霁川成语小词典
        {L"FileVersion", version},
        {L"ProductVersion", version},
        {L"CompanyName", L"Tarnholme"},
        {L"OriginalFilename", p.originalName},
    };
    for (const auto& s : kStrings) {
      wchar_t* value = nullptr;
      // The block is named by language and code page, four hex digits each; strings stored under
      // another pair are not found.
      const std::wstring query = std::wstring(L"\\StringFileInfo\\080404B0\\") + s.name;
      // A failed query leaves value null, so the test has to stop here before a string is built
      // from it.
      ASSERT_TRUE(VerQueryValueW(data.data(), query.c_str(), reinterpret_cast<void**>(&value), &size));
      EXPECT_EQ(std::wstring(value), s.value) << std::string(query.begin(), query.end());
    }
    for (const wchar_t* name : {L"FileDescription", L"LegalCopyright"}) {
      wchar_t* value = nullptr;
      const std::wstring query = std::wstring(L"\\StringFileInfo\\080404B0\\") + name;
      // For strings the size counts characters with the terminator, so more than 1 means the text
      // is not empty.
      EXPECT_TRUE(VerQueryValueW(data.data(), query.c_str(), reinterpret_cast<void**>(&value), &size) && size > 1);
    }
  }
}

#pragma pack(push, 2)
// Packing to 2 bytes keeps an entry at its stored 14 bytes; default alignment would pad it to 16
// and misplace every entry after the first.
struct IconEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

TEST(ProgramResourcesTest, DictionaryHasA256PixelIconAndDeclaresPerMonitorDpiAwareness) {
  const std::wstring file = BuiltProgram(L"bin\\chengyu.exe");
  // Mapped as data, the program's code does not run; the handle serves for reading resources.
  const HMODULE program = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(program, nullptr);
  const HRSRC group = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
  ASSERT_NE(group, nullptr);
  const auto* header = static_cast<const WORD*>(LockResource(LoadResource(program, group)));
  // Three WORDs come before the entries: reserved, type and the count read below as header[2].
  const auto* entries = reinterpret_cast<const IconEntry*>(header + 3);
  std::vector<int> widths;
  // A byte cannot hold 256, so the format stores that width as 0.
  for (WORD i = 0; i < header[2]; ++i) widths.push_back(entries[i].width == 0 ? 256 : entries[i].width);
  // The comparison covers order and count too: an added or reordered image size fails it.
  EXPECT_EQ(widths, (std::vector<int>{16, 32, 48, 256}));

  const HRSRC manifest = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
  ASSERT_NE(manifest, nullptr);
  // A resource is not null-terminated, so its length comes from SizeofResource.
  const std::string text(static_cast<const char*>(LockResource(LoadResource(program, manifest))),
                         SizeofResource(program, manifest));
  // Starting at the > that ends the opening tag matches the whole value, whatever attributes the
  // tag has.
  EXPECT_NE(text.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos);
  EXPECT_NE(text.find(">true/pm</dpiAware>"), std::string::npos);
  FreeLibrary(program);
}

// Both programs take paths past MAX_PATH where the system allows them.
TEST(ProgramResourcesTest, BothProgramsDeclareLongPathAwareness) {
  for (const wchar_t* relative : {L"bin\\chengyu.exe", L"bin\\recorddb.exe"}) {
    const std::wstring file = BuiltProgram(relative);
    SCOPED_TRACE(std::string(file.begin(), file.end()));
    const HMODULE program =
        LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(program, nullptr);
    const HRSRC manifest = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    ASSERT_NE(manifest, nullptr);
    const std::string text(static_cast<const char*>(LockResource(LoadResource(program, manifest))),
                           SizeofResource(program, manifest));
    EXPECT_NE(text.find(">true</longPathAware>"), std::string::npos);
    // The text is a copy, so nothing points into the module once it is released.
    FreeLibrary(program);
  }
}

}  // namespace
