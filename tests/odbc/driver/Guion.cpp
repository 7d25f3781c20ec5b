/*
 * Reads a test script line by line into a Guion. The first word of each line picks what it sets,
 * and an unknown word or a line out of place is skipped. LOTE opens a new batch, RESULTADO appends
 * a result to the latest batch, and DIAG and FILA attach to the latest result, so the order of the
 * lines is the order in which the driver answers. Partir splits lists, LeerDiagnostico reads a
 * state, a native number and the rest of the line as the message, and LeerResultado maps an answer
 * word and its options.
 */
#include "Guion.h"

#include <fstream>
#include <sstream>

namespace tolvane::prueba {
namespace {

// A trailing separator yields a trailing empty part, which getline alone would drop: "1|" gives
// {"1", ""} and "a,b" gives {"a", "b"}. An empty text gives no parts.
std::vector<std::string> Partir(const std::string& texto, char separador) {
  std::vector<std::string> partes;
  std::string parte;
  std::istringstream entrada(texto);
  while (std::getline(entrada, parte, separador)) partes.push_back(parte);
  if (!texto.empty() && texto.back() == separador) partes.emplace_back();
  return partes;
}

Diagnostico LeerDiagnostico(std::istringstream& linea) {
  Diagnostico diagnostico;
  linea >> diagnostico.estado >> diagnostico.nativo;
  std::getline(linea >> std::ws, diagnostico.mensaje);
  return diagnostico;
}

Resultado LeerResultado(std::istringstream& linea) {
  // A word not in this table leaves the result as kExito.
  static const struct {
    const char* palabra;
    Respuesta respuesta;
  } kRespuestas[] = {{"EXITO", Respuesta::kExito},   {"INFO", Respuesta::kInfo},
                     {"ERROR", Respuesta::kError},   {"SIN_DATOS", Respuesta::kSinDatos},
                     {"ESPERA", Respuesta::kEspera}, {"CORTE", Respuesta::kCorte}};
  Resultado resultado;
  std::string palabra;
  linea >> palabra;
  for (const auto& conocida : kRespuestas) {
    if (palabra == conocida.palabra) resultado.respuesta = conocida.respuesta;
  }
  // Only ESPERA takes a number of seconds right after the word; the options follow it.
  if (resultado.respuesta == Respuesta::kEspera) linea >> resultado.segundos;
  // The options may come in any order. Words that are neither filas= nor columnas= are ignored.
  for (std::string opcion; linea >> opcion;) {
    if (opcion.starts_with("filas=")) resultado.filas = std::stol(opcion.substr(6));
    if (opcion.starts_with("columnas=")) resultado.columnas = Partir(opcion.substr(9), ',');
  }
  return resultado;
}

}  // namespace

// Only a file that cannot be opened gives nullopt. An empty file gives a Guion with every default
// and no batches.
std::optional<Guion> LeerGuion(const std::string& ruta) {
  std::ifstream archivo(ruta);
  if (!archivo) return std::nullopt;
  Guion guion;
  for (std::string texto; std::getline(archivo, texto);) {
    std::istringstream linea(texto);
    std::string clave;
    linea >> clave;
    if (clave == "DBMS") {
      std::getline(linea >> std::ws, guion.dbms);
    } else if (clave == "CLAVE") {
      guion.clave.emplace();
      linea >> *guion.clave;
    } else if (clave == "RECHAZO") {
      guion.rechazo = LeerDiagnostico(linea);
    } else if (clave == "NIVELES") {
      guion.niveles.emplace();
      for (long nivel; linea >> nivel;) guion.niveles->insert(nivel);
    } else if (clave == "SIN_CATALOGOS") {
      guion.sinCatalogos = true;
    } else if (clave == "LOTE") {
      // Each LOTE is one batch, and SQLExecDirectW takes the batches from the front of the deque,
      // one per call.
      guion.lotes.emplace_back();
    } else if (clave == "RESULTADO" && !guion.lotes.empty()) {
      guion.lotes.back().push_back(LeerResultado(linea));
    } else if (clave == "DIAG" && !guion.lotes.empty() && !guion.lotes.back().empty()) {
      guion.lotes.back().back().diagnosticos.push_back(LeerDiagnostico(linea));
    } else if (clave == "FILA" && !guion.lotes.empty() && !guion.lotes.back().empty()) {
      std::string fila;
      std::getline(linea >> std::ws, fila);
      std::vector<std::optional<std::string>> celdas;
      for (const std::string& celda : Partir(fila, '|')) {
        // A cell written as \N becomes a Null. Any other text, including an empty one, stays a
        // value.
        celdas.push_back(celda == "\\N" ? std::nullopt : std::optional<std::string>(celda));
      }
      guion.lotes.back().back().datos.push_back(std::move(celdas));
    }
  }
  return guion;
}

}  // namespace tolvane::prueba
