#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "os/Plataforma.h"

namespace tolvane {

// The exit codes of a transfer script that count as success. Copy tools do
// not all end a good copy with 0 (robocopy ends it with 1 to 7), so a site
// says which codes mean success in an environment variable:
// TOLVANE_EXITO_SUBIR for Subir.cmd, TOLVANE_EXITO_DESCARGAR for
// Descargar.cmd. The value is codes and ranges separated by commas ("0",
// "0-7", "0,2,16-20"); unset or blank means 0 alone.
class CodigosDeExito {
 public:
  // The codes `variable` gives; nullopt when its value is not of that form,
  // with what is wrong in `error`.
  static std::optional<CodigosDeExito> Leer(const Plataforma& sistema, std::string_view variable,
                                            std::string& error);

  bool Incluye(int codigo) const;

 private:
  std::vector<std::pair<int, int>> rangos_;
};

}  // namespace tolvane
