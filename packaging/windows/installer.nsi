; The librarian's Windows installer: a 64-bit NSIS installer that installs for
; the current user, without administrator rights, into
; %LOCALAPPDATA%\Programs\Pellix T9 Librarian. It adds a Start-menu entry, the
; three file kinds under the user's own classes and an entry in the system's
; list of programs; it leaves the user's PATH alone. The uninstaller removes
; exactly what was installed: the user's libraries, settings, presets and
; backups stay.
;
; Built by scripts/make-windows-installer.sh, which defines:
;   VERSION  the project's version, e.g. 1.0.0
;   STAGE    the folder holding the files to install (as they are laid out)
;   ICON     the librarian's icon (.ico)
;   OUTFILE  the installer to write

Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh

!define PRODUCT "Pellix T9 Librarian"
!define PUBLISHER "VAKRA"
!define EXE "pellix-t9-librarian.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\PellixT9Librarian"
!define CLASSES "Software\Classes"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
; Installing again goes where the first one went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=0 "LegalCopyright" "GNU General Public License version 3"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\readme.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\licences\GPL-3.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The pages speak the user's display language: English or Japanese.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

LangString LibraryKind ${LANG_ENGLISH} "Pellix T9 library"
LangString LibraryKind ${LANG_JAPANESE} "Pellix T9 ライブラリ"
LangString ProgramKind ${LANG_ENGLISH} "Pellix T9 program"
LangString ProgramKind ${LANG_JAPANESE} "Pellix T9 プログラム"
LangString PresetKind ${LANG_ENGLISH} "Pellix T9 preset"
LangString PresetKind ${LANG_JAPANESE} "Pellix T9 プリセット"
LangString CloseFirst ${LANG_ENGLISH} "The librarian is running. Quit it, then uninstall again."
LangString CloseFirst ${LANG_JAPANESE} "ライブラリアンが起動しています。終了してから、もう一度アンインストールしてください。"

; A file kind: its extension names our class, which opens it with the
; librarian (a running librarian is handed the file) and shows our icon.
!macro Associate EXTENSION CLASS DESCRIPTION
    WriteRegStr HKCU "${CLASSES}\${EXTENSION}" "" "${CLASS}"
    WriteRegStr HKCU "${CLASSES}\${EXTENSION}\OpenWithProgids" "${CLASS}" ""
    WriteRegStr HKCU "${CLASSES}\${CLASS}" "" "${DESCRIPTION}"
    WriteRegStr HKCU "${CLASSES}\${CLASS}\DefaultIcon" "" '"$INSTDIR\${EXE}",0'
    WriteRegStr HKCU "${CLASSES}\${CLASS}\shell\open\command" "" '"$INSTDIR\${EXE}" "%1"'
!macroend

; Removes our class, and the extension's default only while it still names
; us (another program may have taken the kind over since).
!macro Dissociate EXTENSION CLASS
    DeleteRegKey HKCU "${CLASSES}\${CLASS}"
    DeleteRegValue HKCU "${CLASSES}\${EXTENSION}\OpenWithProgids" "${CLASS}"
    DeleteRegKey /ifempty HKCU "${CLASSES}\${EXTENSION}\OpenWithProgids"
    ReadRegStr $0 HKCU "${CLASSES}\${EXTENSION}" ""
    ${If} $0 == "${CLASS}"
        DeleteRegValue HKCU "${CLASSES}\${EXTENSION}" ""
    ${EndIf}
    DeleteRegKey /ifempty HKCU "${CLASSES}\${EXTENSION}"
!macroend

!macro NotifyShell
    ; SHCNE_ASSOCCHANGED: Explorer reads the file kinds again.
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
!macroend

Function .onInit
    SetShellVarContext current
FunctionEnd

Function un.onInit
    SetShellVarContext current
FunctionEnd

Section "Install"
    SetOutPath "$INSTDIR"
    File "${STAGE}\${EXE}"
    File "${STAGE}\pellix-t9-tool.exe"
    File "${STAGE}\readme.txt"
    SetOutPath "$INSTDIR\fonts"
    File "${STAGE}\fonts\ipaexg.ttf"
    File "${STAGE}\fonts\ipaexg-licence.txt"
    SetOutPath "$INSTDIR\licences"
    File "${STAGE}\licences\GPL-3.txt"
    File "${STAGE}\licences\zlib.txt"
    File "${STAGE}\licences\libpng.txt"
    File "${STAGE}\licences\libjpeg-turbo.txt"
    File "${STAGE}\licences\mingw-w64-runtime.txt"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0

    !insertmacro Associate ".plxlib" "PellixT9Librarian.Library" "$(LibraryKind)"
    !insertmacro Associate ".plxprog" "PellixT9Librarian.Program" "$(ProgramKind)"
    !insertmacro Associate ".plxpreset" "PellixT9Librarian.Preset" "$(PresetKind)"
    !insertmacro NotifyShell

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\${EXE}",0'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    SectionGetSize 0 $0
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    ; A running librarian's program cannot be deleted: nothing is removed then.
    ClearErrors
    Delete "$INSTDIR\${EXE}"
    ${If} ${Errors}
        MessageBox MB_OK|MB_ICONEXCLAMATION "$(CloseFirst)" /SD IDOK
        Abort
    ${EndIf}
    Delete "$INSTDIR\pellix-t9-tool.exe"
    Delete "$INSTDIR\readme.txt"
    Delete "$INSTDIR\fonts\ipaexg.ttf"
    Delete "$INSTDIR\fonts\ipaexg-licence.txt"
    RMDir "$INSTDIR\fonts"
    Delete "$INSTDIR\licences\GPL-3.txt"
    Delete "$INSTDIR\licences\zlib.txt"
    Delete "$INSTDIR\licences\libpng.txt"
    Delete "$INSTDIR\licences\libjpeg-turbo.txt"
    Delete "$INSTDIR\licences\mingw-w64-runtime.txt"
    RMDir "$INSTDIR\licences"
    Delete "$INSTDIR\uninstall.exe"
    ; Only when empty: a file the user put there stays, and the folder with it.
    RMDir "$INSTDIR"

    Delete "$SMPROGRAMS\${PRODUCT}.lnk"

    !insertmacro Dissociate ".plxlib" "PellixT9Librarian.Library"
    !insertmacro Dissociate ".plxprog" "PellixT9Librarian.Program"
    !insertmacro Dissociate ".plxpreset" "PellixT9Librarian.Preset"
    !insertmacro NotifyShell

    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
