#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "os/Plataforma.h"

namespace tolvane {

// What a file being written holds in memory before it goes to the system.
inline constexpr std::size_t kTamanoBuffer = 64 * 1024;

// What both systems' file layers share: an errno value turned into the
// suite's error (53, 76, 70, 61, 57), the test's hook before each change,
// and reading a whole file over each system's way of opening and reading.

// `ruta` as a message names it on `sistema` (NombreDeRuta).
[[noreturn]] void ErrorDeSistema(const Plataforma& sistema, int codigo, const std::string& ruta);

// What stands at a name that must be a regular file is a link, a pipe or a
// device (error 70).
[[noreturn]] void NoEsComun(const std::string& ruta);

// A file read with a limit that holds more than `maximo` bytes (error 57).
[[noreturn]] void ArchivoDemasiadoGrande(const std::string& ruta, std::uint64_t maximo);

// A change that a test has made fail (sistema.fallosDeDisco) fails here as
// the disk would fail it.
void AntesDe(const Plataforma& sistema, CambioEnDisco cambio, const std::filesystem::path& ruta);

// How a whole file is read (LeerArchivo, LeerArchivoComun, LeerArchivoPrivado).
enum class Lectura {
  kCualquiera,
  // Only a regular file itself: no link, pipe or device (error 70).
  kSoloComun,
  // Only a file others cannot read or change (error 70).
  kSoloDelDueno
};

// The system's part (ArchivosPosix.cpp, ArchivosWindows.cpp): opens the file
// `local` as `lectura` asks, judged on the file actually opened, reads it to
// its end and closes it; more than `maximo` bytes raise error 57.
std::string LeerLocal(const Plataforma& sistema, const std::filesystem::path& local,
                      Lectura lectura, std::uint64_t maximo);

// Where scratch files go (ArchivoTemporal): the platform's TMPDIR when set,
// else the system's temporary folder (CarpetaTemporalDelSistema).
std::string CarpetaDeTemporales(const Plataforma& sistema);

}  // namespace tolvane
