// The run journal on disk: JSON Lines in the data folder, each line added
// with one write to a file opened for appending, so that runs of several
// programs never mix their lines. A run that dies, or meets a full disk,
// while it writes leaves part of a line; the next run starts its own on a
// line of its own, so that no whole line is ever lost to readers.

#include <charconv>
#include <filesystem>
#include <iostream>

#include "app/programa/Bitacora.h"
#include "app/programa/BitacoraAbierta.h"
#include "os/Permisos.h"
#include "os/Plataforma.h"

namespace tolvane {
namespace {

constexpr long long kLargoMaximo = 1024 * 1024;

long long LargoMaximo(const Ambiente& ambiente) {
  const auto valor = ambiente.Variable("TOLVANE_BITACORA_MAX");
  long long largo = 0;
  if (valor &&
      std::from_chars(valor->data(), valor->data() + valor->size(), largo).ec == std::errc() &&
      largo > 0) {
    return largo;
  }
  return kLargoMaximo;
}

// The file `ruta`, locked, rotated first when `linea` would make it outgrow
// its bound; one that could not be opened says why; nullptr when another
// program kept rotating it.
std::unique_ptr<BitacoraAbierta> AbrirParaAgregar(const std::filesystem::path& ruta,
                                                  const std::filesystem::path& anterior,
                                                  std::size_t linea, long long maximo) {
  for (int intento = 0; intento < 3; ++intento) {
    auto abierto = std::make_unique<BitacoraAbierta>(ruta);
    if (!*abierto) return abierto;
    if (!abierto->Es(ruta)) continue;
    if (abierto->Largo() == 0 || abierto->Largo() + static_cast<long long>(linea) <= maximo) {
      return abierto;
    }
    if (!RotarBitacora(ruta, anterior)) return abierto;
  }
  return nullptr;
}

class BitacoraEnArchivo : public Bitacora {
 public:
  explicit BitacoraEnArchivo(const Sesion& sesion)
      : sistema_(&sesion.Sistema()),
        maximo_(LargoMaximo(*sesion.Sistema().ambiente)),
        alDiario_(ErrorAlDiario(*sesion.Sistema().ambiente)),
        secretos_(sesion.Secretos()) {}

  void Registrar(const RegistroDeEjecucion& registro) override {
    try {
      const std::string linea = LineaDeRegistro(registro, secretos_) + "\n";
      if (alDiario_) std::cerr << "tolvane: " << linea << std::flush;
      // The journal is the one file a run makes in a data folder it finds
      // missing: a run that found no station says so there too.
      std::error_code sinCarpeta;
      const std::filesystem::path ruta = ArchivoDeBitacora(*sistema_);
      CrearCarpetasPropias(ruta.parent_path(), sinCarpeta);
      const std::unique_ptr<BitacoraAbierta> archivo =
          AbrirParaAgregar(ruta, ArchivoDeBitacoraAnterior(*sistema_), linea.size(), maximo_);
      if (archivo && archivo->NoEsComun()) {
        std::cerr << "tolvane: la bitácora " << ruta.string()
                  << " no es un archivo común (un enlace, una tubería o un dispositivo): no se "
                     "escribió en ella; quítela para que se vuelva a crear\n";
      } else if (!archivo || !*archivo ||
                 !archivo->Agregar(archivo->TerminaEnLinea() ? linea : "\n" + linea)) {
        std::cerr << "tolvane: no se pudo escribir en " << ruta.string() << '\n';
      }
    } catch (const std::exception& error) {
      std::cerr << "tolvane: no se pudo escribir la bitácora: " << error.what() << '\n';
    }
  }

 private:
  const Plataforma* sistema_;
  long long maximo_;
  bool alDiario_;
  std::vector<std::string> secretos_;
};

}  // namespace

std::unique_ptr<Bitacora> BitacoraDeLaEstacion(const Sesion& sesion) {
  return std::make_unique<BitacoraEnArchivo>(sesion);
}

}  // namespace tolvane
