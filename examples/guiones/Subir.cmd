@echo off
rem Sample upload script of a station (C:\PEDIDOS_AUTO\Subir.cmd). It puts
rem PEDIDOS.TXT into the central folder %CENTRAL% under a name of its own
rem (computer, date and time, a random number and a counter that moves on
rem while the name is taken), so that an upload never overwrites one the
rem central site has not taken yet; the copy goes under a temporary name
rem first and is renamed once complete, so that a download never takes half
rem a file. Any failure ends it with a code other than 0, and tolvane then
rem uploads the file again next time. Only cmd.exe's own means are used:
rem %TIME% may lack seconds and %RANDOM% may repeat within a second, hence
rem the counter (tolvane runs one upload of a station at a time). Failures
rem are read from ERRORLEVEL: some cmd.exe (Wine's) run what follows "||"
rem also after a success.
setlocal
if "%CENTRAL%"=="" set "CENTRAL=\\servidor\pedidos"
set "HORA=%DATE%-%TIME%"
set "HORA=%HORA:/=%"
set "HORA=%HORA::=%"
set "HORA=%HORA:.=%"
set "HORA=%HORA:,=%"
set "HORA=%HORA: =%"
set "AZAR=%RANDOM%"
set /a CUENTA=0
:nombre
set "NOMBRE=%COMPUTERNAME%-%HORA%-%AZAR%-%CUENTA%"
if not exist "%CENTRAL%\%NOMBRE%.TXT" goto copiar
set /a CUENTA+=1
goto nombre
:copiar
copy /b /y PEDIDOS.TXT "%CENTRAL%\~%NOMBRE%.tmp" >nul
if errorlevel 1 exit /b 1
move /y "%CENTRAL%\~%NOMBRE%.tmp" "%CENTRAL%\%NOMBRE%.TXT" >nul
if errorlevel 1 exit /b 1
exit /b 0
