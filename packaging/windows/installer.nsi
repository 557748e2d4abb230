; SPDX-License-Identifier: MIT
; The installer of one width of Harlune.dll and Tavelock.dll, made by the build's
; `installer` target:
;   makensis -DVERSION=1.0.0.1 -DWIDTH=win32|win64 -DDIST=folder -DOUTFILE=setup.exe installer.nsi
; The win64 installer is itself a 64-bit program, so that it sees the 64-bit system
; folder and registry. Silent use: setup.exe /S [/KEYFILE=path] [/D=folder]; the key
; file's first line is the key text. The key text is never shown, printed or logged.
Unicode true
!if ${WIDTH} == win64
  Target amd64-unicode
  !define WIDTH_NAME "64-bit"
!else
  !define WIDTH_NAME "32-bit"
!endif

!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh
!include x64.nsh

!define PRODUCT "Harlune and Tavelock"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Harlune-${WIDTH}"
!define UNINSTALLER "Harlune-${WIDTH}-uninstall.exe"
; The printable ASCII characters, the only ones a key text may hold.
!define KEY_CHARACTERS " !$\"#$$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\]^_`abcdefghijklmnopqrstuvwxyz{|}~"

Name "${PRODUCT} ${VERSION} (${WIDTH_NAME})"
OutFile "${OUTFILE}"
RequestExecutionLevel admin
; The DLLs' conventional place: the system folder of their width.
InstallDir "$SYSDIR"
ShowInstDetails show
VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} (${WIDTH_NAME}) setup"
VIAddVersionKey "LegalCopyright" "MIT licence"

Var KeyText
Var KeyField
Var SettingsExisted

Page directory
Page custom KeyPage KeyPageLeave
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; Sets the error flag unless $KeyText is 16 printable ASCII characters without a
; blank at either end (the settings file drops those).
Function CheckKeyText
  ClearErrors
  StrLen $0 $KeyText
  ${If} $0 != 16
    SetErrors
    Return
  ${EndIf}
  StrCpy $1 $KeyText 1
  StrCpy $2 $KeyText 1 15
  ${If} $1 == " "
  ${OrIf} $2 == " "
    SetErrors
    Return
  ${EndIf}
  StrLen $3 "${KEY_CHARACTERS}"
  ${For} $0 0 15
    StrCpy $1 $KeyText 1 $0
    StrCpy $4 0
    ${For} $2 0 $3
      StrCpy $5 "${KEY_CHARACTERS}" 1 $2
      ${If} $1 S== $5
        StrCpy $4 1
        ${Break}
      ${EndIf}
    ${Next}
    ${If} $4 == 0
      SetErrors
      Return
    ${EndIf}
  ${Next}
FunctionEnd

Function .onInit
  !if ${WIDTH} == win64
    ${IfNot} ${RunningX64}
      MessageBox MB_ICONSTOP "This installer needs 64-bit Windows." /SD IDOK
      SetErrorLevel 2
      Abort
    ${EndIf}
  !endif
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/KEYFILE=" $R1
  ${IfNot} ${Errors}
    ClearErrors
    FileOpen $R2 $R1 r
    ${If} ${Errors}
      MessageBox MB_ICONSTOP "The key file cannot be read." /SD IDOK
      SetErrorLevel 2
      Abort
    ${EndIf}
    FileRead $R2 $KeyText
    FileClose $R2
    ; The line without its line break.
    ${Do}
      StrCpy $R3 $KeyText 1 -1
      ${If} $R3 == "$\n"
      ${OrIf} $R3 == "$\r"
        StrCpy $KeyText $KeyText -1
      ${Else}
        ${Break}
      ${EndIf}
    ${Loop}
    Call CheckKeyText
    ${If} ${Errors}
      StrCpy $KeyText ""
      MessageBox MB_ICONSTOP "The key file's first line is not a key text of 16 printable ASCII characters." /SD IDOK
      SetErrorLevel 2
      Abort
    ${EndIf}
  ${EndIf}
FunctionEnd

Function KeyPage
  ${If} $KeyText != ""
    Abort
  ${EndIf}
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 40u "The key text of Encrypt and Decrypt (desKeyText in Harlune.ini): 16 printable ASCII characters, the same for all who exchange encrypted data. Leave it empty to keep the key of an existing Harlune.ini or to set it later."
  Pop $0
  ${NSD_CreatePassword} 0 44u 100% 12u ""
  Pop $KeyField
  nsDialogs::Show
FunctionEnd

Function KeyPageLeave
  ${NSD_GetText} $KeyField $KeyText
  ${If} $KeyText != ""
    Call CheckKeyText
    ${If} ${Errors}
      StrCpy $KeyText ""
      MessageBox MB_ICONEXCLAMATION "A key text is 16 printable ASCII characters."
      Abort
    ${EndIf}
  ${EndIf}
FunctionEnd

Section "Harlune and Tavelock"
  SetOutPath "$INSTDIR"
  StrCpy $SettingsExisted 0
  ${If} ${FileExists} "$INSTDIR\Harlune.ini"
    StrCpy $SettingsExisted 1
  ${EndIf}
  ; Installed again over an installation of ours: its Harlune.ini is still ours.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    ClearErrors
    ReadRegDWORD $1 HKLM "${UNINSTALL_KEY}" "SettingsBeforeInstall"
    ${IfNot} ${Errors}
      StrCpy $SettingsExisted $1
    ${EndIf}
  ${EndIf}
  File "${DIST}\Harlune.dll"
  File "${DIST}\Tavelock.dll"

  ; Harlune.ini beside Harlune.dll: an existing one keeps its other settings.
  SetDetailsPrint none
  ${If} $SettingsExisted == 0
    FileOpen $0 "$INSTDIR\Harlune.ini" w
    FileWrite $0 "; Settings of Harlune.dll; see Harlune.ini.sample.$\r$\n[harlune]$\r$\n"
    FileClose $0
  ${EndIf}
  ${If} $KeyText != ""
    WriteINIStr "$INSTDIR\Harlune.ini" "harlune" "desKeyText" $KeyText
    FlushINI "$INSTDIR\Harlune.ini"
    StrCpy $KeyText ""
  ${EndIf}
  SetDetailsPrint lastused

  ClearErrors
  RegDLL "$INSTDIR\Tavelock.dll"
  ${If} ${Errors}
    DetailPrint "Tavelock.dll could not be registered."
    SetErrorLevel 3
  ${EndIf}

  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} (${WIDTH_NAME})"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Harlune and Tavelock developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; A settings file that was there before is the installation's, not ours to remove.
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "SettingsBeforeInstall" $SettingsExisted
SectionEnd

Function un.onInit
  !if ${WIDTH} == win64
    ${IfNot} ${RunningX64}
      Abort
    ${EndIf}
  !endif
FunctionEnd

Section "Uninstall"
  UnRegDLL "$INSTDIR\Tavelock.dll"
  Delete "$INSTDIR\Tavelock.dll"
  Delete "$INSTDIR\Harlune.dll"
  ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" "SettingsBeforeInstall"
  ${If} $0 != 1
    Delete "$INSTDIR\Harlune.ini"
  ${EndIf}
  Delete "$INSTDIR\${UNINSTALLER}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ; A folder of its own goes when it is empty; the system folder stays.
  ${If} $INSTDIR != $SYSDIR
    RMDir "$INSTDIR"
  ${EndIf}
SectionEnd
