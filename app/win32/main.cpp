// SPDX-License-Identifier: Apache-2.0
// chengyu.exe: the dictionary of Chinese idioms on Windows. It looks up
// data.vrn in the working directory and shows the dictionary's window.
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include "app/startup.hpp"
#include "app/win32/win32_platform.hpp"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  const HRESULT com = CoInitialize(nullptr);
  int status = 0;
  {
    dictionary::Win32Platform platform(instance);
    status = dictionary::RunDictionary(platform);
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return status;
}
