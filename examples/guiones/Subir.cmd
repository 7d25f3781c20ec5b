@echo off
rem Sample upload script of a station (C:\PEDIDOS_AUTO\Subir.cmd). It puts
rem PEDIDOS.TXT into the central folder %CENTRAL% under a name of its own
rem (computer, date and time, a random number and a counter that moves on
rem while the name is taken; only letters, digits, ".", "_" and "-"), so that
rem an upload never overwrites one the central site has not taken yet; the
rem copy goes under a temporary name first and is renamed once complete, so
rem that a download never takes half a file. Any failure ends it with a code
rem other than 0, and tolvane then uploads the file again next time.
rem
rem The central folder is another site's. cmd.exe cannot create a file only
rem where nothing stands, so the copy goes to a name nobody can guess in
rem advance (%RANDOM% twice) at which "if exist" found nothing, not even a
rem link; between that look and the copy a site that watches the folder
rem could still put a link there. Windows does not follow a share's links to
rem the local disk unless told to (fsutil behavior query SymlinkEvaluation:
rem R2L and R2R disabled by default). PEDIDOS.TXT is read only when it is a
rem plain file (no reparse point: attribute "l").
rem
rem Only cmd.exe's own means are used: %TIME% may lack seconds and %RANDOM%
rem may repeat within a second, hence the counter (tolvane runs one upload
rem of a station at a time). Failures are read from ERRORLEVEL: some cmd.exe
rem (Wine's) run what follows "||" also after a success.
setlocal
if "%CENTRAL%"=="" set "CENTRAL=\\servidor\pedidos"
for %%g in (PEDIDOS.TXT) do set "ATRIBUTOS=%%~ag"
call :esComun
if errorlevel 1 (
  echo Subir.cmd: PEDIDOS.TXT no es un archivo comun 1>&2
  exit /b 1
)
set "NOMBRE=%COMPUTERNAME%"
call :esSimple
if errorlevel 1 set "NOMBRE=estacion"
set "EQUIPO=%NOMBRE%"
set "NOMBRE=%DATE%-%TIME%"
set "NOMBRE=%NOMBRE:/=%"
set "NOMBRE=%NOMBRE::=%"
set "NOMBRE=%NOMBRE:.=%"
set "NOMBRE=%NOMBRE:,=%"
set "NOMBRE=%NOMBRE: =%"
call :esSimple
if errorlevel 1 set "NOMBRE=0"
set "HORA=%NOMBRE%"
set "AZAR=%RANDOM%%RANDOM%"
set /a CUENTA=0
:nombre
set "NOMBRE=%EQUIPO%-%HORA%-%AZAR%-%CUENTA%"
if exist "%CENTRAL%\~%NOMBRE%.tmp" goto otro
if exist "%CENTRAL%\%NOMBRE%.TXT" goto otro
goto copiar
:otro
set /a CUENTA+=1
goto nombre
:copiar
copy /b PEDIDOS.TXT "%CENTRAL%\~%NOMBRE%.tmp" >nul
if errorlevel 1 exit /b 1
move /y "%CENTRAL%\~%NOMBRE%.tmp" "%CENTRAL%\%NOMBRE%.TXT" >nul
if errorlevel 1 exit /b 1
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
rem quotes, so that no character of it is taken as cmd.exe's own.
:esSimple
if not defined NOMBRE exit /b 1
set "RESTO=%NOMBRE%"
for %%c in (A B C D E F G H I J K L M N O P Q R S T U V W X Y Z 0 1 2 3 4 5 6 7 8 9 . _ -) do if defined RESTO call set "RESTO=%%RESTO:%%c=%%"
if defined RESTO exit /b 1
set "RESTO=%NOMBRE:~0,1%"
for %%c in (. _ -) do if "%RESTO%"=="%%c" exit /b 1
exit /b 0
