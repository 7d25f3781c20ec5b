/*
 * Writes a test script to the local file of a suite path and sets its permissions, choosing the
 * text of a Guion that fits this platform.
 */
#include "Guiones.h"

#include <string>

#include "os/Rutas.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane::prueba {

std::filesystem::path EscribirGuion(std::string_view ruta, std::string_view contenido,
                                    bool ejecutable) {
  const std::filesystem::path local = RutaLocal(Os(), ruta);
  EscribirBytes(local, contenido);
  using std::filesystem::perms;
  // The executable set is mode 0755; the other is 0644.
  std::filesystem::permissions(
      local, ejecutable
                 ? perms::owner_all | perms::group_read | perms::group_exec | perms::others_read |
                       perms::others_exec
                 : perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
  return local;
}

std::filesystem::path EscribirGuion(std::string_view ruta, const Guion& guion) {
#ifdef _WIN32
  std::string lineas;
  // Guion texts end their lines in a bare "\n", and each one becomes CR LF for cmd.exe. This
  // overload always writes the script executable.
  for (const char c : guion.cmd) lineas += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return EscribirGuion(ruta, lineas);
#else
  return EscribirGuion(ruta, guion.sh);
#endif
}

}  // namespace tolvane::prueba
