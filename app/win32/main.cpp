// SPDX-License-Identifier: Apache-2.0
// chengyu.exe: the dictionary of Chinese idioms on Windows. It looks up
// data.vrn in the working directory and shows the dictionary's window;
// chengyu.exe TEXT starts with TEXT in the search box, searched.
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include <string>

#include "app/startup.hpp"
#include "codec/gb18030_wide.hpp"
#include "win32_platform.hpp"

namespace {

// The command line's arguments after the program's name, joined by spaces,
// as GBK: the text to search for first; "" for none.
std::string SearchTextFromCommandLine() {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr) return "";
  std::wstring text;
  for (int i = 1; i < count; ++i) text += (i > 1 ? L" " : L"") + std::wstring(arguments[i]);
  LocalFree(arguments);
  return codec::WideToGb18030(text).value_or("");
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  const HRESULT com = CoInitialize(nullptr);
  int status = 0;
  {
    dictionary::Win32Platform platform(instance);
    status = dictionary::RunDictionary(platform, SearchTextFromCommandLine());
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return status;
}
