@echo off
rem Upload: hand the transfer file to the central site (TOLVANE_CENTRAL).
copy /y PEDIDOS.TXT "%TOLVANE_CENTRAL%\PEDIDOS.TXT" >nul
exit /b %errorlevel%
