#pragma once

#include <span>
#include <string_view>

#include "components/conexion/Enlace.h"

namespace tolvane {

// The suite's connection component: an Enlace that also takes the
// positional parameters the suite's callers pass and nothing reads.
class clsConexion : public Enlace {
 public:
  using Enlace::Enlace;
  // A new connection of the default session (SesionPorDefecto): on its
  // platform, with its backends and its trace.
  clsConexion();

  // `preguntar`, `modo`, `flag4` and `flag5` are accepted and ignored:
  // nobody is asked for a login.
  bool Conectar(bool /*preguntar*/, int /*modo*/, std::string_view cadenaConexion, bool /*flag4*/,
                bool /*flag5*/) {
    return Enlace::Conectar(cadenaConexion);
  }
  using Enlace::Conectar;

  // lockType 2 or 3 opens the recordset updatable; `conexion` may name
  // another connection's Conexion to run on; the rest is ignored.
  void AbrirRecordset(std::string_view sql, Recordset& rs, Conexion* conexion = nullptr,
                      int /*cursorType*/ = 0, int lockType = 1, int /*options*/ = -1,
                      bool /*flag*/ = true) {
    Enlace::AbrirRecordset(sql, rs, {.conexion = conexion, .actualizable = lockType >= 2});
  }
  void AbrirRecordset(std::string_view sql, std::span<const Valor> parametros, Recordset& rs) {
    Enlace::AbrirRecordset(sql, parametros, rs);
  }

  // `flag` and `n` are accepted and ignored.
  Valor ObtenerDato(std::string_view tabla, std::string_view valor, std::string_view campo,
                    std::string_view campoClave, int tipo, std::string_view filtro, bool /*flag*/,
                    int /*n*/) {
    return Enlace::ObtenerDato(tabla, valor, campo, campoClave, tipo, filtro);
  }
};

// The default session's connections (SesionPorDefecto()).
clsConexion& Cnn();
clsConexion& CnnAux();

}  // namespace tolvane
