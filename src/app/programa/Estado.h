#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/programa/Bitacora.h"
#include "components/conexion/Enlace.h"
#include "os/Ocupantes.h"

namespace tolvane {

// What `tolvane estado` tells about a station, read from its database (open,
// connected), its transfer folders and the run journal. It changes nothing:
// files are read only when they are regular files themselves, a part at a
// time, and the journal line by line.
struct EstadoEstacion {
  struct Archivo {
    std::string ruta;
    long long pedidos = 0;
    long long renglones = 0;
    long long bytes = 0;
    std::chrono::system_clock::time_point modificado;
    // The file cannot be read as a transfer file: why.
    std::string error;
    // Nor at all: no regular file (a link, a pipe), or the system refused.
    bool ilegible = false;
  };

  // A transfer folder that the station's last runs of an operation found
  // busy past their wait (exit 10) again and again, and who holds it now.
  struct CarpetaOcupada {
    std::string operacion;
    std::string carpeta;
    int ejecuciones = 0;
    std::chrono::system_clock::time_point desde;
    std::vector<Ocupante> ocupantes;
  };

  // An operation the station runs that has not gone through for longer than
  // TOLVANE_ALERTA_HORAS: since when (its last run that went through, or its
  // first run in the journal when none did).
  struct SinTransferir {
    std::string operacion;
    std::chrono::system_clock::time_point desde;
    bool nunca = false;  // no run of it in the journal went through
    int horas = 0;       // TOLVANE_ALERTA_HORAS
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
  std::vector<CarpetaOcupada> ocupadas;
  std::vector<SinTransferir> sinTransferir;
  // What could not be read, in words: files of the transfer folders, the
  // journal's lines.
  std::vector<std::string> ilegibles;
  // What needs a person, in words; and the exit code that says it.
  std::vector<std::string> avisos;
  int codigo = 0;
};

// The exit code of `estado` is 0, or 16 plus the sum of what needs a person
// (16 itself is none of them: every code from 16 up needs one).
namespace codigo_estado {
inline constexpr int kBase = 16;
// The last export or import failed or set orders aside (exit 11); not when a
// download brought nothing new (exit 7 with the script's code 0) or the
// folder was busy (exit 10).
inline constexpr int kUltimaFallida = 1;
inline constexpr int kSubidaAntigua = 2;    // an upload unconfirmed for more than a day
inline constexpr int kArchivoApartado = 4;  // a received file or refused orders set aside
// A file of the transfer folders that is no regular file or cannot be read,
// or a line of the journal that is no run.
inline constexpr int kIlegible = 8;
// A transfer folder busy past the wait (exit 10) for kVecesOcupada runs of
// an operation in a row, or for longer than kTiempoOcupada.
inline constexpr int kCarpetaOcupada = 32;
// An export or an import the station runs has not gone through for longer
// than TOLVANE_ALERTA_HORAS.
inline constexpr int kSinTransferir = 64;
}  // namespace codigo_estado

inline constexpr int kVecesOcupada = 3;
inline constexpr std::chrono::hours kTiempoOcupada{1};
// TOLVANE_ALERTA_HORAS when unset; 0 turns that warning off.
inline constexpr int kAlertaHorasPorDefecto = 24;

// How many of the station's last runs it shows.
inline constexpr std::size_t kUltimasEjecuciones = 10;

// The station that `cnn`, open, names: its pending orders and lines, the
// files waiting in its transfer folders and its last runs, on `sistema`,
// whose environment gives TOLVANE_ALERTA_HORAS.
EstadoEstacion LeerEstado(const Plataforma& sistema, Enlace& cnn,
                          std::chrono::system_clock::time_point ahora);

// As text every name from outside (paths, file names, the journal's
// messages) is quoted (Citado): no name can print a line of its own.
std::string EstadoEnTexto(const EstadoEstacion& estado);
// One JSON object on one line, valid UTF-8 whatever the names hold.
std::string EstadoEnJson(const EstadoEstacion& estado);

}  // namespace tolvane
