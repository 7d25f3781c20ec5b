/*
 * Appends each statement of a session to the file named by an environment variable, which is read
 * again on every call, so the trace can be switched on, off or redirected while the program runs.
 * Trazar writes a "-- base:" header when the file or database differs from the last entry written.
 * It puts a comment in place of statements that may carry passwords, hides the registered secrets
 * in the rest, and writes through a Trampa that swallows failures.
 */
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

std::optional<std::string> ArchivoDeTraza(const Plataforma& sistema) {
  std::optional<std::string> ruta = sistema.ambiente->Variable(kVariable);
  // A value made only of blanks counts as unset; the path is returned untrimmed.
  if (ruta && Recortar(*ruta).empty()) return std::nullopt;
  return ruta;
}

// Any case-insensitive occurrence, even inside a longer word or a literal, leaves the statement
// out.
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

}  // namespace

void TrazaSql::Ocultar(std::string secreto) {
  // Empty secrets and duplicates are ignored.
  if (secreto.empty() || std::ranges::find(secretos_, secreto) != secretos_.end()) return;
  secretos_.push_back(std::move(secreto));
}

bool TrazaSql::Activa() const {
  return ArchivoDeTraza(*sistema_).has_value();
}

void TrazaSql::Trazar(std::string_view base, std::string_view sql) {
  const std::optional<std::string> ruta = ArchivoDeTraza(*sistema_);
  if (!ruta) return;
  std::string entrada;
  // The header is also written when the file has disappeared since the last entry.
  if (archivoAnterior_ != *ruta || baseAnterior_ != base || !ExisteArchivo(*sistema_, *ruta)) {
    entrada = "-- base: " + std::string(base) + "\n";
  }
  if (PuedeLlevarClave(sql)) {
    entrada += "-- una sentencia que puede llevar una contraseña: omitida\n";
  } else {
    const std::string_view texto = SinBlancosAlFinal(sql);
    entrada += OcultarSecretos(texto, secretos_);
    // "DELETE FROM T;" keeps its single ';'. The check looks at the text before any secret is
    // hidden.
    if (!texto.ends_with(';')) entrada += ';';
    entrada += '\n';
  }
  Trampa paso(OmitirFallos());
  const bool escrita = paso([&] {
    // Opened for each statement, so that the trace is on disk up to the last
    // statement sent even when the program ends abruptly.
    ArchivoSalida archivo(*sistema_, *ruta, ArchivoSalida::Modo::kAgregar);
    archivo.EscribirBytes(entrada);
    archivo.Cerrar();
  });
  // Only a successful write updates the previous file and database, so the next successful entry
  // still carries its header.
  if (escrita) {
    archivoAnterior_ = *ruta;
    baseAnterior_ = base;
  }
}

}  // namespace tolvane
