@echo off
rem Sample download script of a receiving station
rem (C:\RECIBIR\PEDIDOS\Descargar.cmd). It joins every file waiting in the
rem central folder %CENTRAL% into one PEDIDOS_AUTO\PEDIDOS.TXT (tolvane reads
rem a joined file: the empty lines between the files and orders that come
rem twice are harmless) and then deletes from %CENTRAL% only the files it
rem joined, so that a file uploaded meanwhile waits for the next download.
rem The joined file is written under another name and renamed once complete.
rem A PEDIDOS.TXT that tolvane has not taken yet is left as it is. Any
rem failure ends it with a code other than 0, and tolvane then imports nothing.
rem
rem The central folder is another site's: it takes only plain files (not a
rem folder, not a reparse point such as a link: attributes "d" and "l")
rem whose names are plain (a letter or digit first, then letters, digits,
rem ".", "_" and "-", ending in .TXT, what Subir.cmd makes), and deletes
rem exactly the names it took. Anything else stays where it is and is
rem counted on standard error. cmd.exe cannot open a file without following
rem a link, so one put in place between the look and the copy would be
rem read; Windows does not follow a share's links to the local disk unless
rem told to (SymlinkEvaluation R2L). What it writes takes the permissions of
rem the folder PEDIDOS_AUTO.
rem
rem Failures are read from ERRORLEVEL or from what is on disk: some cmd.exe
rem (Wine's) run what follows "||" also after a success.
setlocal
if "%CENTRAL%"=="" set "CENTRAL=\\servidor\pedidos"
for %%g in (PEDIDOS_AUTO) do set "ATRIBUTOS=%%~ag"
if defined ATRIBUTOS if not "%ATRIBUTOS:l=%"=="%ATRIBUTOS%" (
  echo Descargar.cmd: PEDIDOS_AUTO es un enlace 1>&2
  exit /b 1
)
if not exist PEDIDOS_AUTO mkdir PEDIDOS_AUTO
if not exist PEDIDOS_AUTO exit /b 1
if exist PEDIDOS_AUTO\PEDIDOS.TXT exit /b 0
set "PARCIAL=%CD%\PEDIDOS_AUTO\PEDIDOS.PARCIAL"
set "LISTA=%CD%\PEDIDOS_AUTO\TOMADOS.LST"
type nul > "%PARCIAL%"
if not exist "%PARCIAL%" exit /b 1
type nul > "%LISTA%"
if not exist "%LISTA%" exit /b 1
set "FALLO="
set /a OMITIDOS=0
rem The files are listed from inside the folder: a quoted wildcard with a
rem folder in front matches nothing in some cmd.exe (Wine's). A name is
rem handed to :tomar in a variable, never as an argument to "call", which
rem would read its "%" and "^" again.
pushd "%CENTRAL%"
if errorlevel 1 exit /b 1
for %%f in (*.TXT) do (
  set "NOMBRE=%%f"
  set "ATRIBUTOS=%%~af"
  call :tomar
)
popd
if not "%OMITIDOS%"=="0" echo Descargar.cmd: archivos de la carpeta central que no se tomaron, enlaces, carpetas u otros nombres: %OMITIDOS% 1>&2
if defined FALLO (
  del "%PARCIAL%" "%LISTA%"
  exit /b 1
)
for %%a in ("%LISTA%") do set "TAMANO=%%~za"
if "%TAMANO%"=="0" (
  del "%PARCIAL%" "%LISTA%"
  exit /b 0
)
move /y "%PARCIAL%" PEDIDOS_AUTO\PEDIDOS.TXT >nul
if errorlevel 1 exit /b 1
rem A file that cannot be deleted is downloaded again next time; the rows it
rem brings are there already and are left out.
for /f "usebackq delims=" %%f in ("%LISTA%") do del "%CENTRAL%\%%f"
del "%LISTA%"
exit /b 0

rem Joins the file NOMBRE of the central folder (the current folder), whose
rem attributes are ATRIBUTOS, when it is a plain file with a plain name.
:tomar
call :esComun
if errorlevel 1 goto omitir
call :esSimple
if errorlevel 1 goto omitir
if /i not "%NOMBRE:~-4%"==".TXT" goto omitir
copy /b "%PARCIAL%" + "%NOMBRE%" "%PARCIAL%" >nul
if errorlevel 1 (
  set "FALLO=1"
  exit /b 1
)
>>"%LISTA%" echo %NOMBRE%
exit /b 0
:omitir
set /a OMITIDOS+=1
exit /b 0

rem ERRORLEVEL 0 when ATRIBUTOS (a file's %%~a) are a plain file's: there
rem is one, not a folder ("d") nor a reparse point such as a link ("l").
:esComun
if not defined ATRIBUTOS exit /b 1
if /i "%ATRIBUTOS:~0,1%"=="d" exit /b 1
if not "%ATRIBUTOS:l=%"=="%ATRIBUTOS%" exit /b 1
exit /b 0

rem ERRORLEVEL 0 when NOMBRE holds only letters, digits, ".", "_" and "-"
rem and starts with a letter or digit. NOMBRE is only ever expanded inside
rem quotes until it has passed, so that no character of it is taken as
rem cmd.exe's own.
:esSimple
if not defined NOMBRE exit /b 1
set "RESTO=%NOMBRE%"
for %%c in (A B C D E F G H I J K L M N O P Q R S T U V W X Y Z 0 1 2 3 4 5 6 7 8 9 . _ -) do if defined RESTO call set "RESTO=%%RESTO:%%c=%%"
if defined RESTO exit /b 1
set "RESTO=%NOMBRE:~0,1%"
for %%c in (. _ -) do if "%RESTO%"=="%%c" exit /b 1
exit /b 0
