; The Windows installer of Zeichenwandler, built by scripts/windows-paket.sh:
;
;   makensis -DPROJEKT=<build>/installation/projekt.nsh
;            -DINSTALLIEREN=<...>/installieren.nsh -DENTFERNEN=<...>/entfernen.nsh
;            -DAUSGABE=<build>/Zeichenwandler-<version>-Setup.exe zeichenwandler.nsi
;
; PROJEKT (written by CMake) names the version, the maker and the home page;
; INSTALLIEREN and ENTFERNEN (written by the script from the program folder it
; packs) hold one File line and one Delete line for each file, so the
; uninstaller removes exactly what was installed and a file the user put into
; the folder stays, and the folder with it.
;
; Silent:  Zeichenwandler-<version>-Setup.exe /S [/D=C:\Ordner\Zeichenwandler]
;          Deinstallieren.exe /S
; Exit code 2: the program is still running (or the user cancelled).

!include "${PROJEKT}"

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel admin

!define ZW_NAME "Zeichenwandler"
; The running program owns a mutex with this name (its window title's tail).
!define ZW_PROGRAMMTITEL "${ZW_NAME} V${ZW_VERSION}"
!define ZW_DEINSTALLIEREN "Deinstallieren.exe"
!define ZW_UNINSTALL_SCHLUESSEL "Software\Microsoft\Windows\CurrentVersion\Uninstall\${ZW_NAME}"

Name "${ZW_NAME} ${ZW_VERSION}"
OutFile "${AUSGABE}"
InstallDir "$PROGRAMFILES64\${ZW_NAME}"
; An update goes where the last installation went.
InstallDirRegKey HKLM "${ZW_UNINSTALL_SCHLUESSEL}" "InstallLocation"

VIProductVersion "${ZW_VERSION_VIER}"
VIAddVersionKey /LANG=1031 "ProductName" "${ZW_NAME}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${ZW_VERSION}"
VIAddVersionKey /LANG=1031 "FileVersion" "${ZW_VERSION}"
VIAddVersionKey /LANG=1031 "CompanyName" "${ZW_HERSTELLER}"
VIAddVersionKey /LANG=1031 "FileDescription" "${ZW_NAME} ${ZW_VERSION} installieren"
VIAddVersionKey /LANG=1031 "LegalCopyright" "${ZW_HERSTELLER}"

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "x64.nsh"

!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\zeichenwandler.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

; Files of a running program cannot be replaced or removed. The program holds
; its mutex for as long as it runs; the user is asked to end it. Silent, the
; answer is "Abbrechen" and the run ends with exit code 2.
!macro ProgrammBeendetAbwarten
    ${Do}
        System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${ZW_PROGRAMMTITEL}") p .r0'
        ${If} $0 P= 0
            ${Break}
        ${EndIf}
        System::Call 'kernel32::CloseHandle(p r0)'
        ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${ZW_NAME} läuft noch. Bitte beenden Sie das Programm und klicken Sie dann auf $\"Wiederholen$\"." /SD IDCANCEL IDCANCEL`
            SetErrorLevel 2
            Quit
        ${EndIf}
    ${Loop}
!macroend

Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_OK|MB_ICONSTOP "${ZW_NAME} braucht ein 64-Bit-Windows." /SD IDOK
        SetErrorLevel 2
        Quit
    ${EndIf}
    SetRegView 64
    !insertmacro ProgrammBeendetAbwarten
FunctionEnd

Function un.onInit
    SetRegView 64
    !insertmacro ProgrammBeendetAbwarten
FunctionEnd

Section "Programm"
    SetShellVarContext all
    !include "${INSTALLIEREN}"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\${ZW_DEINSTALLIEREN}"

    ; The program starts in its own folder, as it does from the build.
    CreateShortcut "$SMPROGRAMS\${ZW_NAME}.lnk" "$INSTDIR\zeichenwandler.exe" "" \
        "$INSTDIR\zeichenwandler.exe" 0 SW_SHOWNORMAL "" "${ZW_BESCHREIBUNG}"

    ; Apps & Features (Programme und Features).
    WriteRegStr HKLM "${ZW_UNINSTALL_SCHLUESSEL}" "DisplayName" "${ZW_NAME} ${ZW_VERSION}"
    WriteRegStr HKLM "${ZW_UNINSTALL_SCHLUESSEL}" "DisplayVersion" "${ZW_VERSION}"
    WriteRegStr HKLM "${ZW_UNINSTALL_SCHLUESSEL}" "Publisher" "${ZW_HERSTELLER}"
    WriteRegStr HKLM "${ZW_UNINSTALL_SCHLUESSEL}" "URLInfoAbout" "${ZW_HOMEPAGE}"
    WriteRegStr HKLM "${ZW_UNINSTALL_SCHLUESSEL}" "DisplayIcon" "$INSTDIR\zeichenwandler.exe"
    WriteRegStr HKLM "${ZW_UNINSTALL_SCHLUESSEL}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${ZW_UNINSTALL_SCHLUESSEL}" "UninstallString" \
        '"$INSTDIR\${ZW_DEINSTALLIEREN}"'
    WriteRegStr HKLM "${ZW_UNINSTALL_SCHLUESSEL}" "QuietUninstallString" \
        '"$INSTDIR\${ZW_DEINSTALLIEREN}" /S'
    WriteRegDWORD HKLM "${ZW_UNINSTALL_SCHLUESSEL}" "NoModify" 1
    WriteRegDWORD HKLM "${ZW_UNINSTALL_SCHLUESSEL}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${ZW_UNINSTALL_SCHLUESSEL}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    SetShellVarContext all
    Delete "$SMPROGRAMS\${ZW_NAME}.lnk"
    !include "${ENTFERNEN}"
    Delete "$INSTDIR\${ZW_DEINSTALLIEREN}"
    ; Only when empty: what the user put there stays.
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${ZW_UNINSTALL_SCHLUESSEL}"
    ; The user's settings (HKCU\Software\Zeichenwandler) stay for a later
    ; installation.
SectionEnd
