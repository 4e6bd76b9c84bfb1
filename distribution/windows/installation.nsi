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
!define EDITEUR "Les développeurs d'Explorateur KRP"
!define CLE "Software\Microsoft\Windows\CurrentVersion\Uninstall\${NOM}"

Name "${NOM}"
; NSIS's French says "de ${NOM}": before a vowel, French says "d'".
Caption "Installation d'${NOM}"
UninstallCaption "Désinstallation d'${NOM}"
OutFile "${SORTIE}"
InstallDir "$LOCALAPPDATA\Programs\${NOM}"
InstallDirRegKey HKCU "${CLE}" "InstallLocation"

VIProductVersion "${VERSION_QUATRE}"
VIFileVersion "${VERSION_QUATRE}"
VIAddVersionKey /LANG=1036 "ProductName" "${NOM}"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation d'${NOM}"
VIAddVersionKey /LANG=1036 "CompanyName" "${EDITEUR}"
VIAddVersionKey /LANG=1036 "LegalCopyright" "© 2026 ${EDITEUR}, licence GNU GPL version 3 ou ultérieure"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"

!include "MUI2.nsh"
!include "FileFunc.nsh"
!define MUI_ICON "${ICONE}"
!define MUI_UNICON "${ICONE}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\explorateur-krp.exe"
!insertmacro MUI_PAGE_LICENSE "${CONTENU}\licences\COPYING.txt"
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_HEADER_SUBTEXT "Veuillez patienter pendant l'installation d'${NOM}."
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "Fin de l'installation d'${NOM}"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_HEADER_SUBTEXT "Veuillez patienter pendant la désinstallation d'${NOM}."
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

; A program that runs cannot be replaced: without this check the copy stops half-way, and
; an upgrade leaves the old window beside the new companion. Asked before anything is
; written; a silent run stops with exit code 2, the files as they were.
; $1 becomes the file's name when the program runs (it cannot be opened for writing).
!macro VERIFIER_FICHIER ETIQUETTE FICHIER
    IfFileExists "$INSTDIR\${FICHIER}" 0 fin_${ETIQUETTE}
    ClearErrors
    FileOpen $0 "$INSTDIR\${FICHIER}" a
    IfErrors 0 ouvert_${ETIQUETTE}
    StrCpy $1 "${FICHIER}"
    Goto fin_${ETIQUETTE}
    ouvert_${ETIQUETTE}:
    FileClose $0
    fin_${ETIQUETTE}:
!macroend

!macro VERIFIER_FERME QUI FAIT
    verifier_${QUI}:
    StrCpy $1 ""
    !insertmacro VERIFIER_FICHIER ${QUI}_fenetre "explorateur-krp.exe"
    !insertmacro VERIFIER_FICHIER ${QUI}_cli "explorateur-krp-cli.exe"
    StrCmp $1 "" libre_${QUI}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${NOM} est ouvert ($1, dans $INSTDIR) : fermez-le, puis cliquez sur Réessayer.$\r$\n$\r$\nAnnuler arrête ${FAIT} sans rien changer." /SD IDCANCEL IDRETRY verifier_${QUI}
    SetErrorLevel 2
    Quit
    libre_${QUI}:
!macroend

Section
    SetShellVarContext current
    !insertmacro VERIFIER_FERME installation "l'installation"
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
    ; The size that Applications shows, in KiB.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD HKCU "${CLE}" "EstimatedSize" "$0"
SectionEnd

; Only the files the installer put there: the settings file the program writes beside itself
; stays, and with it the folder.
Section "Uninstall"
    SetShellVarContext current
    !insertmacro VERIFIER_FERME desinstallation "la désinstallation"
    !include "${CONTENU}.desinstaller.nsh"
    Delete "$INSTDIR\desinstaller.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${NOM}.lnk"
    DeleteRegKey HKCU "${CLE}"
    IfSilent fin
    MessageBox MB_OK|MB_ICONINFORMATION "${NOM} a été désinstallé.$\r$\n$\r$\nVos enregistrements n'ont pas été touchés. Vos réglages restent dans « explorateur-krp.ini », dans $INSTDIR ou dans $APPDATA\explorateur-krp, et le journal d'annulation dans $LOCALAPPDATA\explorateur-krp\journal : supprimez ces dossiers vous-même si vous n'en voulez plus."
    fin:
SectionEnd
