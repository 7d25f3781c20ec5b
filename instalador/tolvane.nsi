; The Windows installer of tolvane: tolvane.exe, its lookup catalogue and
; the sample transfer scripts under Program Files, with an uninstaller. Built by the Windows
; build's target "instalador" (makensis), 64-bit: the default 32-bit stub
; would not install a 64-bit program where it belongs.
;   makensis -DEXE=<tolvane.exe> -DFUENTE=<source folder> -DSALIDA=<setup.exe> tolvane.nsi
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!define PRODUCTO "tolvane"
!define DESINSTALAR "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCTO}"

Name "${PRODUCTO}"
OutFile "${SALIDA}"
InstallDir "$PROGRAMFILES64\${PRODUCTO}"
RequestExecutionLevel admin

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "tolvane"
  SetRegView 64
  SetOutPath "$INSTDIR"
  File "${EXE}"
  ; The start-up writes the catalogue beside the program when it is missing,
  ; which Program Files does not allow an operator: it comes with the
  ; program (the reviewed file, the bytes tolvane.exe writes).
  File "${FUENTE}\tests\fixtures\startup\consultas.qxt"
  SetOutPath "$INSTDIR\ejemplos"
  File "${FUENTE}\examples\guiones\Subir.cmd"
  File "${FUENTE}\examples\guiones\Descargar.cmd"
  WriteUninstaller "$INSTDIR\desinstalar.exe"
  WriteRegStr HKLM "${DESINSTALAR}" "DisplayName" "${PRODUCTO}"
  WriteRegStr HKLM "${DESINSTALAR}" "UninstallString" '"$INSTDIR\desinstalar.exe"'
  WriteRegStr HKLM "${DESINSTALAR}" "QuietUninstallString" '"$INSTDIR\desinstalar.exe" /S'
  WriteRegDWORD HKLM "${DESINSTALAR}" "NoModify" 1
SectionEnd

Section "Uninstall"
  SetRegView 64
  ; What the installer put there; nothing else of the folder is removed.
  Delete "$INSTDIR\tolvane.exe"
  Delete "$INSTDIR\consultas.qxt"
  Delete "$INSTDIR\ejemplos\Subir.cmd"
  Delete "$INSTDIR\ejemplos\Descargar.cmd"
  RMDir "$INSTDIR\ejemplos"
  Delete "$INSTDIR\desinstalar.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${DESINSTALAR}"
SectionEnd
