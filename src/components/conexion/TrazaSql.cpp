#include "components/conexion/TrazaSql.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/OcultarSecretos.h"
#include "base/Texto.h"
#include "base/Trampa.h"
#include "os/Archivos.h"
#include "os/Plataforma.h"

namespace tolvane {
namespace {

constexpr std::string_view kVariable = "TOLVANE_TRAZA_SQL";

std::optional<std::string> ArchivoDeTraza() {
  std::optional<std::string> ruta = Os().ambiente->Variable(kVariable);
  if (ruta && Recortar(*ruta).empty()) return std::nullopt;
  return ruta;
}

bool PuedeLlevarClave(std::string_view sql) {
  constexpr std::array<std::string_view, 4> kClaves{"IDENTIFIED", "PASSWORD", "sp_addlogin",
                                                    "sp_password"};
  for (std::string_view clave : kClaves) {
    if (BuscarSinMayusculas(sql, clave) != std::string_view::npos) return true;
  }
  return false;
}

std::string_view SinBlancosAlFinal(std::string_view texto) {
  const std::size_t fin = texto.find_last_not_of(" \t\r\n");
  return fin == std::string_view::npos ? std::string_view() : texto.substr(0, fin + 1);
}

std::vector<std::string>& SecretosDeTraza() {
  static std::vector<std::string> secretos;
  return secretos;
}

}  // namespace

void OcultarEnTraza(std::string secreto) {
  std::vector<std::string>& secretos = SecretosDeTraza();
  if (secreto.empty() || std::ranges::find(secretos, secreto) != secretos.end()) return;
  secretos.push_back(std::move(secreto));
}

bool TrazaSqlActiva() {
  return ArchivoDeTraza().has_value();
}

void TrazarSql(std::string_view base, std::string_view sql) {
  const std::optional<std::string> ruta = ArchivoDeTraza();
  if (!ruta) return;
  // The file and the database of the previous statement of this process;
  // the first statement in a file always names its database.
  static std::string archivoAnterior;
  static std::string baseAnterior;
  std::string entrada;
  if (archivoAnterior != *ruta || baseAnterior != base || !ExisteArchivo(*ruta)) {
    entrada = "-- base: " + std::string(base) + "\n";
  }
  if (PuedeLlevarClave(sql)) {
    entrada += "-- una sentencia que puede llevar una contraseña: omitida\n";
  } else {
    const std::string_view texto = SinBlancosAlFinal(sql);
    entrada += OcultarSecretos(texto, SecretosDeTraza());
    if (!texto.ends_with(';')) entrada += ';';
    entrada += '\n';
  }
  Trampa paso(OmitirFallos());
  const bool escrita = paso([&] {
    // Opened for each statement, so that the trace is on disk up to the last
    // statement sent even when the program ends abruptly.
    ArchivoSalida archivo(*ruta, ArchivoSalida::Modo::kAgregar);
    archivo.EscribirBytes(entrada);
    archivo.Cerrar();
  });
  if (escrita) {
    archivoAnterior = *ruta;
    baseAnterior = base;
  }
}

}  // namespace tolvane
