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

// Writes this system's text of `guion`, executable.
std::filesystem::path EscribirGuion(std::string_view ruta, const Guion& guion);

}  // namespace tolvane::prueba
