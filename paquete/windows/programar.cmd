@echo off
rem Schedules tolvane's two transfers every 15 minutes with the Task
rem Scheduler, as the user who runs them (asks for the password). Change the
rem station's parameter text and the program's folder first.
set ESTACION=@Server=SRV01;@DbName=VENTAS;@Usuario=vendedor1;
set PROGRAMA=C:\Program Files\tolvane\tolvane.exe
schtasks /Create /F /TN "tolvane\Enviar" /SC MINUTE /MO 15 /RU "%USERDOMAIN%\%USERNAME%" /RP * /TR "\"%PROGRAMA%\" --quiet \"%ESTACION%@ParametroAdicional=ENVIAR;\""
schtasks /Create /F /TN "tolvane\Recibir" /SC MINUTE /MO 15 /RU "%USERDOMAIN%\%USERNAME%" /RP * /TR "\"%PROGRAMA%\" --quiet \"%ESTACION%@ParametroAdicional=Recibir;\""
