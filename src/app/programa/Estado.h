#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/programa/Bitacora.h"
#include "components/conexion/Enlace.h"

namespace tolvane {

// What `tolvane estado` tells about a station, read from its database (open,
// connected), its transfer folders and the run journal.
struct EstadoEstacion {
  struct Archivo {
    std::string ruta;
    long long pedidos = 0;
    long long renglones = 0;
    long long bytes = 0;
    std::chrono::system_clock::time_point modificado;
    // The file cannot be read as a transfer file.
    std::string error;
  };

  std::string servidor;
  std::string base;
  long long pedidosPendientes = 0;
  long long renglonesPendientes = 0;
  // PEDIDOS.TXT while PEDIDOS.PENDIENTE says its upload was not confirmed.
  std::optional<Archivo> subidaSinConfirmar;
  // PEDIDOS.LISTO of an export that died; the next export settles it.
  std::optional<Archivo> envioInterrumpido;
  std::optional<Archivo> recibido;
  std::vector<Archivo> apartados;
  // The station's last runs in the journal, oldest first, and the journal.
  std::vector<RegistroDeEjecucion> ultimas;
  std::filesystem::path bitacora;
  // What needs a person, in words; and the exit code that says it.
  std::vector<std::string> avisos;
  int codigo = 0;
};

// The exit code of `estado` is 0, or 16 plus the sum of what needs a person.
namespace codigo_estado {
inline constexpr int kBase = 16;
// The last export or import failed or set orders aside (exit 11); not when a
// download brought nothing new (exit 7 with the script's code 0) or the
// folder was busy (exit 10).
inline constexpr int kUltimaFallida = 1;
inline constexpr int kSubidaAntigua = 2;    // an upload unconfirmed for more than a day
inline constexpr int kArchivoApartado = 4;  // a received file or refused orders set aside
}  // namespace codigo_estado

// How many of the station's last runs it shows.
inline constexpr std::size_t kUltimasEjecuciones = 10;

// The station that `cnn`, open, names: its pending orders and lines, the
// files waiting in its transfer folders and its last runs, on `sistema`.
EstadoEstacion LeerEstado(const Plataforma& sistema, Enlace& cnn,
                          std::chrono::system_clock::time_point ahora);

std::string EstadoEnTexto(const EstadoEstacion& estado);
std::string EstadoEnJson(const EstadoEstacion& estado);

}  // namespace tolvane
