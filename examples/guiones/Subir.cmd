@echo off
rem Sample upload script of a station (C:\PEDIDOS_AUTO\Subir.cmd). It puts
rem PEDIDOS.TXT into the central folder %CENTRAL% under a name of its own
rem (computer, time and a random number), so that an upload never overwrites
rem one the central site has not taken yet; the copy goes under a temporary
rem name first and is renamed once complete, so that a download never takes
rem half a file. Any failure ends it with a code other than 0, and tolvane
rem then uploads the file again next time.
setlocal
if "%CENTRAL%"=="" set "CENTRAL=\\servidor\pedidos"
set "HORA="
for /f %%t in ('powershell -NoProfile -Command "Get-Date -Format yyyyMMddHHmmssfff"') do set "HORA=%%t"
if "%HORA%"=="" exit /b 1
set "NOMBRE=%COMPUTERNAME%-%HORA%-%RANDOM%"
copy /b /y PEDIDOS.TXT "%CENTRAL%\~%NOMBRE%.tmp" >nul || exit /b 1
move /y "%CENTRAL%\~%NOMBRE%.tmp" "%CENTRAL%\%NOMBRE%.TXT" >nul || exit /b 1
exit /b 0
