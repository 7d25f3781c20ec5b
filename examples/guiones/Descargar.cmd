@echo off
rem Sample download script of a receiving station
rem (C:\RECIBIR\PEDIDOS\Descargar.cmd). It joins every file waiting in the
rem central folder %CENTRAL% into one PEDIDOS_AUTO\PEDIDOS.TXT (tolvane reads
rem a joined file: the empty lines between the files and orders that come
rem twice are harmless) and then deletes from %CENTRAL% only the files it
rem joined, so that a file uploaded meanwhile waits for the next download.
rem A PEDIDOS.TXT that tolvane has not taken yet is left as it is. Any
rem failure ends it with a code other than 0, and tolvane then imports nothing.
setlocal
if "%CENTRAL%"=="" set "CENTRAL=\\servidor\pedidos"
if not exist PEDIDOS_AUTO mkdir PEDIDOS_AUTO || exit /b 1
if exist PEDIDOS_AUTO\PEDIDOS.TXT exit /b 0
set "PARCIAL=PEDIDOS_AUTO\PEDIDOS.PARCIAL"
set "LISTA=PEDIDOS_AUTO\TOMADOS.LST"
type nul > "%PARCIAL%" || exit /b 1
type nul > "%LISTA%" || exit /b 1
for %%f in ("%CENTRAL%\*.TXT") do (
  copy /b "%PARCIAL%" + "%%~ff" "%PARCIAL%" >nul || exit /b 1
  echo %%~ff>> "%LISTA%"
)
for %%a in ("%LISTA%") do if %%~za==0 (
  del "%PARCIAL%" "%LISTA%"
  exit /b 0
)
move /y "%PARCIAL%" PEDIDOS_AUTO\PEDIDOS.TXT >nul || exit /b 1
for /f "usebackq delims=" %%f in ("%LISTA%") do del "%%f" || exit /b 1
del "%LISTA%"
exit /b 0
