#pragma once

#include <filesystem>
#include <string_view>

namespace tolvane::prueba {

// Writes a script at the suite path `ruta` (folders created), executable or
// not, for the transfer tests to run as a real process.
std::filesystem::path EscribirGuion(std::string_view ruta, std::string_view contenido,
                                    bool ejecutable = true);

// One script for either command interpreter the program runs it with:
// /bin/sh on POSIX, cmd.exe on Windows (lines end in "\n" here; the .cmd
// file gets CR LF).
struct Guion {
  std::string_view sh;
  std::string_view cmd;
};

// Scripts that only end, well or not.
inline constexpr Guion kSaleCon0 = {.sh = "#!/bin/sh\nexit 0\n", .cmd = "@exit /b 0\n"};
inline constexpr Guion kSaleCon1 = {.sh = "#!/bin/sh\nexit 1\n", .cmd = "@exit /b 1\n"};

// An upload that hands the file straight to the receiving folder of the
// same machine.
inline constexpr Guion kSubidaAlMismoEquipo = {
    .sh =
        "#!/bin/sh\nmkdir -p ../RECIBIR/PEDIDOS/PEDIDOS_AUTO\n"
        "cp PEDIDOS.TXT ../RECIBIR/PEDIDOS/PEDIDOS_AUTO/\n",
    .cmd =
        "@echo off\nmkdir ..\\RECIBIR\\PEDIDOS\\PEDIDOS_AUTO 2>nul\n"
        "copy /y PEDIDOS.TXT ..\\RECIBIR\\PEDIDOS\\PEDIDOS_AUTO\\ >nul\n"};

// cmd.exe lines that put PEDIDOS.TXT whole into ..\CENTRAL as a file of its
// own, named in the order of the uploads (1001.TXT, 1002.TXT, ...), as the
// POSIX scripts do with `date +%s%N`: cmd has no finer clock than
// hundredths, and %RANDOM% repeats itself under Wine. The uploads of one
// folder run one at a time (its lock), so the name is not raced for.
inline constexpr std::string_view kSubidaNumeradaCmd =
    "if not exist ..\\CENTRAL mkdir ..\\CENTRAL\n"
    "set n=1001\n"
    ":nombre\n"
    "if exist ..\\CENTRAL\\%n%.TXT (set /a n+=1 & goto nombre)\n"
    "copy /y PEDIDOS.TXT ..\\CENTRAL\\.s.%n% >nul\n"
    "move /y ..\\CENTRAL\\.s.%n% ..\\CENTRAL\\%n%.TXT >nul\n";

// Writes this system's text of `guion`, executable.
std::filesystem::path EscribirGuion(std::string_view ruta, const Guion& guion);

}  // namespace tolvane::prueba
