/*
 * Sets refused import data aside in the rejects folder under a fresh dated base name, with the
 * reason file written before the data file. NombreLibre creates the folder when it is absent and
 * picks the base. EscribirMotivo writes the reason. ApartarArchivo then moves the received file
 * in, while ApartarSentencias writes the statements itself.
 */
#include "sync/Apartados.h"

#include <cstdio>

#include "base/Utilidades.h"
#include "os/Archivos.h"
#include "os/Plataforma.h"
#include "sync/Ubicaciones.h"

namespace tolvane {
namespace {

// A name not taken yet: the date and time, and a number after it when
// another file of that second stands there.
std::string NombreLibre(const Plataforma& sistema) {
  const std::string carpeta = AgregarBarra(ubicacion::kCarpetaRechazados);
  if (!ExisteCarpeta(sistema, carpeta)) CrearCarpeta(sistema, carpeta);
  const FechaHora ahora = Ahora(sistema);
  char fecha[32];
  // Fields are zero-padded: 1 April 2024 at 9:30:00 gives PEDIDOS_20240401_093000.
  std::snprintf(fecha, sizeof fecha, "PEDIDOS_%04d%02d%02d_%02d%02d%02d", ahora.anio, ahora.mes,
                ahora.dia, ahora.hora, ahora.minuto, ahora.segundo);
  std::string base = carpeta + fecha;
  // A base counts as taken when either its data file or its reason file exists. For example, when
  // PEDIDOS_20240401_093000.TXT exists, the next try is PEDIDOS_20240401_093000_2, then _3.
  for (int n = 2;
       ExisteArchivo(sistema, base + ".TXT") || ExisteArchivo(sistema, base + "_MOTIVO.TXT"); ++n) {
    base = carpeta + fecha + "_" + std::to_string(n);
  }
  return base;
}

void EscribirMotivo(const Plataforma& sistema, const std::string& base, std::string_view motivo) {
  ArchivoSalida salida(sistema, base + "_MOTIVO.TXT", ArchivoSalida::Modo::kReemplazar,
                       {.sinEnlaces = true, .sincronizar = true});
  salida.EscribirLinea(motivo);
  salida.Cerrar();
}

}  // namespace

std::string ApartarArchivo(const Plataforma& sistema, std::string_view archivo,
                           std::string_view motivo) {
  const std::string base = NombreLibre(sistema);
  // The reason file lands before the data, so the chosen base is already taken when the move or
  // the write runs.
  EscribirMotivo(sistema, base, motivo);
  MoverArchivo(sistema, archivo, base + ".TXT");
  return base + ".TXT";
}

std::string ApartarSentencias(const Plataforma& sistema, const std::vector<std::string>& sentencias,
                              std::string_view motivo) {
  const std::string base = NombreLibre(sistema);
  EscribirMotivo(sistema, base, motivo);
  ArchivoSalida salida(sistema, base + ".TXT", ArchivoSalida::Modo::kReemplazar,
                       {.sinEnlaces = true, .sincronizar = true});
  // An empty first line, then each statement wrapped in double quotes, one per line.
  salida.EscribirLinea("");
  for (const std::string& sentencia : sentencias) salida.EscribirLinea('"' + sentencia + '"');
  salida.Cerrar();
  return base + ".TXT";
}

}  // namespace tolvane
