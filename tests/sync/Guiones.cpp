#include "Guiones.h"

#include "os/Rutas.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane::prueba {

std::filesystem::path EscribirGuion(std::string_view ruta, std::string_view contenido,
                                    bool ejecutable) {
  const std::filesystem::path local = RutaLocal(ruta);
  EscribirBytes(local, contenido);
  using std::filesystem::perms;
  std::filesystem::permissions(
      local, ejecutable
                 ? perms::owner_all | perms::group_read | perms::group_exec | perms::others_read |
                       perms::others_exec
                 : perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
  return local;
}

}  // namespace tolvane::prueba
