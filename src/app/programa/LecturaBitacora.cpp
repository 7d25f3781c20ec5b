/*
 * Reads the journal files one part at a time and hands each complete line, parsed as a run, to the
 * caller's callback. LectorDeLineas handles one file: Leer fetches parts, Separar cuts them at
 * '\n', Agregar builds up the pending line across parts, and Linea parses it and reports problems.
 * All problems go into one list owned by RecorrerBitacora, shared by the readers of both files.
 */
#include "app/programa/LecturaBitacora.h"

#include <string_view>

#include "app/programa/Citar.h"
#include "base/ErrorEjecucion.h"
#include "os/Archivos.h"

namespace tolvane {
namespace {

// Each call reads up to 64 KiB, and the buffer is emptied between parts.
constexpr std::size_t kParte = 64 * 1024;
// Far beyond any line a run writes: a longer one is not held, but skipped.
constexpr std::size_t kLineaMaxima = 4 * 1024 * 1024;

// Holds references to the caller's path, callback and problem list, so it must not outlive them;
// RecorrerBitacora uses it only as a temporary.
class LectorDeLineas {
 public:
  LectorDeLineas(const std::filesystem::path& ruta,
                 const std::function<void(RegistroDeEjecucion&&)>& ver,
                 std::vector<std::string>& problemas)
      : ruta_(ruta), ver_(ver), problemas_(problemas) {}

  void Leer(const Plataforma& sistema) {
    try {
      // An error while opening or reading lands in the catch below; runs already handed to ver_
      // stay handed.
      ArchivoPorPartes archivo(sistema, ruta_);
      std::string bytes;
      while (archivo.Leer(bytes, kParte)) {
        Separar(bytes);
        bytes.clear();
      }
    } catch (const ErrorEjecucion& error) {
      // A missing file, such as a rotated one that does not exist yet, is not a problem.
      if (error.Numero() != nro_error::kArchivoNoEncontrado) {
        problemas_.push_back("No se pudo leer la bitácora: " + Citado(error.Descripcion()) + ".");
      }
    }
  }

 private:
  // The lines ended within `bytes`, each with what came before it.
  void Separar(std::string_view bytes) {
    // Pending "ab" and the part "c\nd\n" give the lines "abc" and "d", leaving an empty tail.
    for (std::size_t fin = bytes.find('\n'); fin != std::string_view::npos;
         fin = bytes.find('\n')) {
      Agregar(bytes.substr(0, fin));
      Linea();
      bytes.remove_prefix(fin + 1);
    }
    // The tail waits for the next part; if none comes, Linea never sees it and it is dropped.
    Agregar(bytes);
  }

  void Agregar(std::string_view parte) {
    if (demasiadoLarga_) return;
    // With 10 bytes left below the limit, a 20-byte piece sets the flag and frees the pending
    // text; the rest of the line is ignored until its '\n'.
    if (linea_.size() + parte.size() > kLineaMaxima) {
      demasiadoLarga_ = true;
      linea_.clear();
      return;
    }
    linea_.append(parte);
  }

  void Linea() {
    // Every line counts, empty ones too, so the numbers in problems are the file's own, starting
    // at 1.
    ++numero_;
    if (demasiadoLarga_) {
      Problema("tiene más de " + std::to_string(kLineaMaxima) + " bytes");
    } else if (!linea_.empty()) {
      if (auto registro = RegistroDeLinea(linea_)) {
        ver_(std::move(*registro));
      } else {
        Problema("no es una ejecución");
      }
    }
    linea_.clear();
    demasiadoLarga_ = false;
  }

  void Problema(const std::string& que) {
    problemas_.push_back("La línea " + std::to_string(numero_) + " de " + Citado(ruta_.string()) +
                         " " + que + ".");
  }

  const std::filesystem::path& ruta_;
  const std::function<void(RegistroDeEjecucion&&)>& ver_;
  std::vector<std::string>& problemas_;
  std::string linea_;
  bool demasiadoLarga_ = false;
  long long numero_ = 0;
};

}  // namespace

// The rotated file comes first, so runs arrive oldest first; each file gets a fresh reader, so its
// line numbers and pending line start over.
std::vector<std::string> RecorrerBitacora(const Plataforma& sistema,
                                          const std::function<void(RegistroDeEjecucion&&)>& ver) {
  std::vector<std::string> problemas;
  for (const std::filesystem::path& ruta :
       {ArchivoDeBitacoraAnterior(sistema), ArchivoDeBitacora(sistema)}) {
    LectorDeLineas(ruta, ver, problemas).Leer(sistema);
  }
  return problemas;
}

// The problems RecorrerBitacora returns are discarded here.
std::vector<RegistroDeEjecucion> LeerBitacora(const Plataforma& sistema) {
  std::vector<RegistroDeEjecucion> registros;
  RecorrerBitacora(
      sistema, [&](RegistroDeEjecucion&& registro) { registros.push_back(std::move(registro)); });
  return registros;
}

}  // namespace tolvane
