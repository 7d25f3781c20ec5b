@echo off
rem Sample download script of a receiving station
rem (C:\RECIBIR\PEDIDOS\Descargar.cmd). It joins every file waiting in the
rem central folder %CENTRAL% into one PEDIDOS_AUTO\PEDIDOS.TXT (tolvane reads
rem a joined file: the empty lines between the files and orders that come
rem twice are harmless) and then deletes from %CENTRAL% only the files it
rem joined, so that a file uploaded meanwhile waits for the next download.
rem A PEDIDOS.TXT that tolvane has not taken yet is left as it is. Any
rem failure ends it with a code other than 0, and tolvane then imports nothing.
rem Failures are read from ERRORLEVEL or from what is on disk: some cmd.exe
rem (Wine's) run what follows "||" also after a success.
setlocal
if "%CENTRAL%"=="" set "CENTRAL=\\servidor\pedidos"
if not exist PEDIDOS_AUTO mkdir PEDIDOS_AUTO
if not exist PEDIDOS_AUTO exit /b 1
if exist PEDIDOS_AUTO\PEDIDOS.TXT exit /b 0
set "PARCIAL=%CD%\PEDIDOS_AUTO\PEDIDOS.PARCIAL"
set "LISTA=%CD%\PEDIDOS_AUTO\TOMADOS.LST"
type nul > "%PARCIAL%"
if not exist "%PARCIAL%" exit /b 1
type nul > "%LISTA%"
if not exist "%LISTA%" exit /b 1
rem The files are listed from inside the folder: a quoted wildcard with a
rem folder in front matches nothing in some cmd.exe (Wine's).
pushd "%CENTRAL%"
if errorlevel 1 exit /b 1
for %%f in (*.TXT) do (
  copy /b "%PARCIAL%" + "%%~ff" "%PARCIAL%" >nul
  if errorlevel 1 exit /b 1
  echo %%~ff>> "%LISTA%"
)
popd
for %%a in ("%LISTA%") do set "TAMANO=%%~za"
if "%TAMANO%"=="0" (
  del "%PARCIAL%" "%LISTA%"
  exit /b 0
)
move /y "%PARCIAL%" PEDIDOS_AUTO\PEDIDOS.TXT >nul
if errorlevel 1 exit /b 1
for /f "usebackq delims=" %%f in ("%LISTA%") do (
  del "%%f"
  if exist "%%f" exit /b 1
)
del "%LISTA%"
exit /b 0
