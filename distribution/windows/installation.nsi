; The Windows installer, built by scripts/windows with makensis. Per user, no administrator
; rights: the program goes into %LOCALAPPDATA%\Programs\Explorateur KRP. The uninstaller
; removes the program and its entries, never the records, the settings or the journal.
; Defines from the command line: VERSION, VERSION_QUATRE (a.b.c.d), CONTENU (the folder
; to install), ICONE, SORTIE.
; A 64-bit installer for a 64-bit program (and Wine64 runs it).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define NOM "Explorateur KRP"
!define EDITEUR "Les développeurs d’Explorateur KRP"
!define CLE "Software\Microsoft\Windows\CurrentVersion\Uninstall\${NOM}"

Name "${NOM}"
OutFile "${SORTIE}"
InstallDir "$LOCALAPPDATA\Programs\${NOM}"
InstallDirRegKey HKCU "${CLE}" "InstallLocation"

VIProductVersion "${VERSION_QUATRE}"
VIFileVersion "${VERSION_QUATRE}"
VIAddVersionKey /LANG=1036 "ProductName" "${NOM}"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation d’${NOM}"
VIAddVersionKey /LANG=1036 "CompanyName" "${EDITEUR}"
VIAddVersionKey /LANG=1036 "LegalCopyright" "© 2026 ${EDITEUR}, licence GNU GPL version 3 ou ultérieure"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"

!include "MUI2.nsh"
!define MUI_ICON "${ICONE}"
!define MUI_UNICON "${ICONE}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\explorateur-krp.exe"
!insertmacro MUI_PAGE_LICENSE "${CONTENU}\licences\COPYING.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

Section
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File /r "${CONTENU}\*"
    WriteUninstaller "$INSTDIR\desinstaller.exe"
    CreateShortcut "$SMPROGRAMS\${NOM}.lnk" "$INSTDIR\explorateur-krp.exe"
    WriteRegStr HKCU "${CLE}" "DisplayName" "${NOM}"
    WriteRegStr HKCU "${CLE}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${CLE}" "Publisher" "${EDITEUR}"
    WriteRegStr HKCU "${CLE}" "DisplayIcon" "$INSTDIR\explorateur-krp.exe,0"
    WriteRegStr HKCU "${CLE}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${CLE}" "UninstallString" '"$INSTDIR\desinstaller.exe"'
    WriteRegStr HKCU "${CLE}" "QuietUninstallString" '"$INSTDIR\desinstaller.exe" /S'
    WriteRegDWORD HKCU "${CLE}" "NoModify" 1
    WriteRegDWORD HKCU "${CLE}" "NoRepair" 1
SectionEnd

; Only the files the installer put there: the settings file the program writes beside itself
; stays, and with it the folder.
Section "Uninstall"
    SetShellVarContext current
    !include "${CONTENU}.desinstaller.nsh"
    Delete "$INSTDIR\desinstaller.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${NOM}.lnk"
    DeleteRegKey HKCU "${CLE}"
    IfSilent fin
    MessageBox MB_OK|MB_ICONINFORMATION "${NOM} a été désinstallé.$\r$\n$\r$\nVos enregistrements n’ont pas été touchés. Vos réglages restent dans « explorateur-krp.ini », dans $INSTDIR ou dans $APPDATA\explorateur-krp, et le journal des modifications dans $LOCALAPPDATA\explorateur-krp\journal : supprimez ces dossiers vous-même si vous n’en voulez plus."
    fin:
SectionEnd
