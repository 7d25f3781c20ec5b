#include "app/programa/ConteoDePedidos.h"

#include <string>
#include <string_view>

#include "os/Codificacion.h"
#include "sync/LectorPedidos.h"
#include "sync/PedidosDelArchivo.h"

namespace tolvane {
namespace {

// A file is read this much at a time; what a part holds after its last line
// end waits for the next one, up to kLineaMaxima (four times the longest
// statement a received file may hold).
constexpr std::size_t kParte = 4 * 1024 * 1024;
constexpr std::size_t kLineaMaxima = 4 * 1024 * 1024;
constexpr std::string_view kMarcaUtf8 = "\xEF\xBB\xBF";

// The reader's reason with its "(línea N, ...)" counted from the file's
// start, for a part that starts after `lineas` line ends.
std::string DesdeElInicio(const std::string& motivo, std::size_t lineas) {
  constexpr std::string_view kLinea = "(línea ";
  const std::size_t donde = motivo.rfind(kLinea);
  if (lineas == 0 || donde == std::string::npos) return motivo;
  const std::size_t desde = donde + kLinea.size();
  const std::size_t hasta = motivo.find_first_not_of("0123456789", desde);
  if (hasta == desde || hasta == std::string::npos) return motivo;
  return motivo.substr(0, desde) +
         std::to_string(std::stoull(motivo.substr(desde, hasta - desde)) + lineas) +
         motivo.substr(hasta);
}

class Conteo {
 public:
  ConteoDePedidos Leer(ArchivoPorPartes& origen) {
    std::string pendiente;
    for (bool mas = true; mas;) {
      mas = origen.Leer(pendiente, kParte);
      std::size_t corte = mas ? Corte(pendiente) : pendiente.size();
      const bool forzado = corte == 0 && pendiente.size() > kLineaMaxima;
      if (corte == 0 && !forzado) continue;
      // No line end within reach: the reader says what is wrong with it.
      if (forzado) corte = pendiente.size();
      Tramo(std::string_view(pendiente).substr(0, corte), forzado);
      // What is left starts after a line end outside quotes.
      pendiente.erase(0, corte);
      lineas_ += finesEnCorte_;
      revisado_ = 0;
      fines_ = 0;
      corte_ = 0;
      dentro_ = false;
    }
    return conteo_;
  }

 private:
  // Where `texto` may be cut: after its last line end outside quotes (0 when
  // there is none), with the line ends before it. What was looked at before
  // is not looked at again.
  std::size_t Corte(std::string_view texto) {
    for (; revisado_ < texto.size(); ++revisado_) {
      const char c = texto[revisado_];
      // A CR at the end may yet be followed by its LF.
      if (c == '\r' && revisado_ + 1 == texto.size()) break;
      const bool finDeLinea = c == '\n' || (c == '\r' && texto[revisado_ + 1] != '\n');
      if (finDeLinea) ++fines_;
      if (c == '"') {
        dentro_ = !dentro_;
      } else if (finDeLinea && !dentro_) {
        corte_ = revisado_ + 1;
        finesEnCorte_ = fines_;
      }
    }
    return corte_;
  }

  void Tramo(std::string_view tramo, bool forzado) {
    std::string conMarca;
    if (primero_) {
      utf8_ = tramo.starts_with(kMarcaUtf8);
      primero_ = false;
    } else if (utf8_) {
      conMarca = std::string(kMarcaUtf8) + std::string(tramo);
      tramo = conMarca;
    }
    try {
      RecorrerSentencias(tramo, [&](const SentenciaDelArchivo& sentencia) {
        const std::string texto =
            sentencia.utf8 ? std::string(sentencia.bytes) : Cp1252AUtf8(sentencia.bytes);
        if (claves_.De(texto)) {
          ++conteo_.pedidos;
        } else {
          ++conteo_.renglones;
        }
      });
    } catch (const NoEsArchivoDePedidos& fallo) {
      throw NoEsArchivoDePedidos(DesdeElInicio(fallo.Motivo(), lineas_));
    }
    if (forzado) {
      throw NoEsArchivoDePedidos("tiene una línea de más de " + std::to_string(kLineaMaxima) +
                                 " bytes (después de la línea " + std::to_string(lineas_) + ")");
    }
  }

  ConteoDePedidos conteo_;
  ClavesDeCabecera claves_;
  std::size_t revisado_ = 0;
  std::size_t fines_ = 0;
  std::size_t corte_ = 0;
  std::size_t finesEnCorte_ = 0;
  bool dentro_ = false;
  bool primero_ = true;
  bool utf8_ = false;
  std::size_t lineas_ = 0;
};

}  // namespace

ConteoDePedidos ContarPedidos(ArchivoPorPartes& archivo) {
  return Conteo().Leer(archivo);
}

}  // namespace tolvane
