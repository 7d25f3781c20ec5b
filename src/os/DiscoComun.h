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
// suite's error (53, 76, 70, 61, 57) and the test's hook before each change.

[[noreturn]] void ErrorDeSistema(int codigo, const std::string& ruta);

// What stands at a name that must be a regular file is a link, a pipe or a
// device (error 70).
[[noreturn]] void NoEsComun(const std::string& ruta);

// A file read with a limit that holds more than `maximo` bytes (error 57).
[[noreturn]] void ArchivoDemasiadoGrande(const std::string& ruta, std::uint64_t maximo);

// A change that a test has made fail fails here as the disk would fail it.
void AntesDe(CambioEnDisco cambio, const std::filesystem::path& ruta);

}  // namespace tolvane
