@echo off
rem Download: fetch the central site's transfer file for the import.
if not exist PEDIDOS_AUTO mkdir PEDIDOS_AUTO
copy /y "%TOLVANE_CENTRAL%\PEDIDOS.TXT" PEDIDOS_AUTO\PEDIDOS.TXT >nul
exit /b %errorlevel%
