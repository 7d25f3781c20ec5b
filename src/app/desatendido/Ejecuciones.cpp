#include "app/desatendido/Ejecuciones.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <utility>

#include "app/programa/Bitacora.h"
#include "app/programa/Estado.h"
#include "base/ErrorEjecucion.h"
#include "base/Texto.h"
#include "components/sqlite/UbicacionBase.h"
#include "os/Plataforma.h"
#include "os/Rutas.h"
#include "startup/CodigoSalida.h"
#include "startup/ConexionPrincipal.h"
#include "startup/ParametrosInicio.h"
#include "sync/Enviar.h"
#include "sync/Recibir.h"
#include "sync/Resultado.h"

namespace tolvane {
namespace {

using Calendario = std::chrono::system_clock;

// The session's main connection on the station the command line names,
// without the start-up. A look at a station writes nothing: an embedded
// station that does not exist is not made. Returns the embedded station's
// file; nullopt for a server.
std::optional<std::filesystem::path> AbrirEstacion(Sesion& sesion, OpcionesConexion opciones = {}) {
  const std::string& lineaComandos = sesion.Sistema().lineaComandos;
  const ParametrosInicio p = LeerParametros(lineaComandos);
  const std::string base = Recortar(p.BaseDeDatos);
  std::optional<std::filesystem::path> archivo;
  if (Recortar(p.Servidor).empty() && !base.empty()) {
    archivo = ArchivoDeBase(sesion.Sistema(), base);
    std::error_code error;
    if (!std::filesystem::exists(*archivo, error)) {
      throw FinDelProceso(CodigoSalida::kSinConexion,
                          "No existe la estación \"" + base + "\" (" + archivo->string() + ").");
    }
  }
  ConectarSinInicio(sesion, lineaComandos, opciones);
  return archivo;
}

// What says that an embedded station's file changed: its size and time.
using Firma = std::pair<std::uintmax_t, std::filesystem::file_time_type>;
std::optional<Firma> FirmaDe(const std::optional<std::filesystem::path>& archivo) {
  std::error_code error;
  if (!archivo) return std::nullopt;
  const auto largo = std::filesystem::file_size(*archivo, error);
  const auto momento = std::filesystem::last_write_time(*archivo, error);
  if (error) return std::nullopt;
  return Firma{largo, momento};
}

// A scratch file for a preview written to standard output.
std::string ArchivoProvisional(const Plataforma& sistema) {
  const std::optional<std::string> tmp = sistema.ambiente->Variable("TMPDIR");
  std::string plantilla =
      (tmp && !tmp->empty() ? *tmp : CarpetaTemporalDelSistema()) + "/tolvane-simular-XXXXXX";
  const int fd = ::mkstemp(plantilla.data());
  if (fd < 0) throw ErrorEjecucion(nro_error::kErrorEntradaSalida, "No se pudo crear " + plantilla);
  ::close(fd);
  return plantilla;
}

// The export's preview: its file to `destino`, or to standard output when
// that is empty, and what it says to standard error then.
Salida SimularEnvio(Sesion& sesion, const std::string& destino, bool silencio) {
  const std::string archivo = destino.empty() ? ArchivoProvisional(sesion.Sistema()) : destino;
  ResultadoTransferencia resultado;
  try {
    resultado = SimularEnviar(sesion, archivo);
  } catch (...) {
    if (destino.empty()) std::remove(archivo.c_str());
    throw;
  }
  if (destino.empty()) {
    std::ifstream escrito(archivo, std::ios::binary);
#ifdef _WIN32
    // The file's own CR LF, not a CR added before each LF.
    std::cout.flush();
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::cout << escrito.rdbuf() << std::flush;
    std::remove(archivo.c_str());
    resultado.archivo = "-";
    for (std::size_t pos = resultado.detalle.find(archivo); pos != std::string::npos;
         pos = resultado.detalle.find(archivo, pos)) {
      resultado.detalle.replace(pos, archivo.size(), "la salida estándar");
    }
  }
  Salida salida = SalidaDeTransferencia(resultado);
  // Standard output holds the file: what went well is said on standard
  // error, unless the run is to be quiet.
  if (destino.empty() && salida.codigo == CodigoSalida::kExito) {
    if (!silencio) std::cerr << "tolvane: " << salida.mensaje << '\n';
    salida.mensaje.clear();
  }
  return salida;
}

Salida SimularRecepcion(Sesion& sesion) {
  const ResultadoTransferencia resultado = SimularRecibir(sesion);
  Salida salida = SalidaDeTransferencia(resultado);
  for (const std::string& rechazo : resultado.rechazos)
    salida.mensaje += "\n  rechazado: " + rechazo;
  return salida;
}

}  // namespace

// Runs `cuerpo` and adds how it ended to the run journal.
Salida Registrada(const Sesion& sesion, const std::string& operacion, bool simulacion,
                  bool transferencia, const std::function<Salida()>& cuerpo) {
  RegistroDeEjecucion registro;
  registro.inicio = Calendario::now();
  registro.operacion = operacion;
  registro.simulacion = simulacion;
  const Salida salida = SalidaDe(cuerpo);
  registro.fin = Calendario::now();
  registro.codigo = static_cast<int>(salida.codigo);
  registro.mensaje = salida.mensaje;
  registro.servidor = sesion.Principal().Servidor;
  registro.base = sesion.Principal().BaseDeDatos;
  // A run that ended before its transfer notes an empty one.
  if (transferencia) {
    AnotarTransferencia(registro, salida.transferencia.value_or(ResultadoTransferencia()));
  }
  BitacoraDeLaEstacion(sesion)->Registrar(registro);
  return salida;
}

// An embedded station whose log is empty is read as its file stands
// (BaseSqlite.h): should a transfer write its log into the file meanwhile,
// the look is taken again, on a fresh connection.
Salida Estado(Sesion& sesion, bool json) {
  constexpr int kIntentos = 3;
  EstadoEstacion estado;
  for (int intento = 1;; ++intento) {
    const std::optional<std::filesystem::path> archivo =
        AbrirEstacion(sesion, {.soloLectura = true});
    const std::optional<Firma> antes = FirmaDe(archivo);
    estado = LeerEstado(sesion.Sistema(), sesion.Principal(), Calendario::now());
    if (intento == kIntentos || FirmaDe(archivo) == antes) break;
  }
  std::cout << (json ? EstadoEnJson(estado) + "\n" : EstadoEnTexto(estado)) << std::flush;
  return {static_cast<CodigoSalida>(estado.codigo), {}};
}

Salida Simular(Sesion& sesion, Accion accion, const std::string& destino, bool silencio) {
  AbrirEstacion(sesion);
  return accion == Accion::kEnviar ? SimularEnvio(sesion, destino, silencio)
                                   : SimularRecepcion(sesion);
}

}  // namespace tolvane
