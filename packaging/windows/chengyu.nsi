; SPDX-License-Identifier: Apache-2.0
; The Windows installer: the dictionary, the recorddb tool, the database
; data.vrn and the licences go into one folder; a Start-menu shortcut starts
; the dictionary with that folder as its working folder, where it finds
; data.vrn; an uninstaller removes it all again.
;
;   makensis -DVERSION=1.1.0 -DFILES=<folder with the files> -DICON=<icon.ico> -DOUTFILE=<setup.exe> chengyu.nsi
;
; Its pages speak Simplified Chinese on a Windows set to Chinese, English
; elsewhere.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

Name "Chengyu ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Chengyu"
InstallDirRegKey HKLM "Software\Tarnholme\Chengyu" "InstallDir"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Chengyu"

!include MUI2.nsh
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

Section "Chengyu"
  SetOutPath "$INSTDIR"
  File "${FILES}\chengyu.exe"
  File "${FILES}\recorddb.exe"
  File "${FILES}\data.vrn"
  File "${FILES}\README.txt"
  SetOutPath "$INSTDIR\licenses"
  File "${FILES}\licenses\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The shortcut's working folder is the output path at the time it is made.
  SetOutPath "$INSTDIR"
  SetShellVarContext all
  CreateDirectory "$SMPROGRAMS\Chengyu"
  CreateShortcut "$SMPROGRAMS\Chengyu\Chengyu.lnk" "$INSTDIR\chengyu.exe" "" "$INSTDIR\chengyu.exe" 0
  CreateShortcut "$SMPROGRAMS\Chengyu\Uninstall Chengyu.lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKLM "Software\Tarnholme\Chengyu" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Chengyu ${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Tarnholme"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\chengyu.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Chengyu\Chengyu.lnk"
  Delete "$SMPROGRAMS\Chengyu\Uninstall Chengyu.lnk"
  RMDir "$SMPROGRAMS\Chengyu"
  Delete "$INSTDIR\licenses\*.*"
  RMDir "$INSTDIR\licenses"
  Delete "$INSTDIR\chengyu.exe"
  Delete "$INSTDIR\recorddb.exe"
  Delete "$INSTDIR\data.vrn"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\Tarnholme\Chengyu"
SectionEnd
