#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sesion/Sesion.h"
#include "sync/Resultado.h"

namespace tolvane {

// One run of the program as the run journal keeps it: a transfer, a click
// of the window, a report.
struct RegistroDeEjecucion {
  std::chrono::system_clock::time_point inicio;
  std::chrono::system_clock::time_point fin;
  std::string operacion;  // "enviar", "recibir", "informe", "generar-estacion"
  bool simulacion = false;
  std::string servidor;
  std::string base;
  std::optional<long long> pedidos;  // moved or imported
  std::optional<long long> renglones;
  std::optional<long long> omitidos;  // held already, left out of an import
  std::optional<long long> bytes;     // of the transfer file
  std::string archivo;
  std::string script;
  std::optional<int> codigoScript;
  int codigo = 0;  // the run's exit code
  std::string mensaje;
};

// Where the outcome of each run goes. The program's layer writes to it once a
// run has ended; nothing below that layer knows of it.
class Bitacora {
 public:
  virtual ~Bitacora() = default;
  // Never raises: a journal that cannot be written does not change how the
  // run ended.
  virtual void Registrar(const RegistroDeEjecucion& registro) = 0;
};

// The journal of the station's data folder (ArchivoDeBitacora), and under
// systemd, when standard error is the stream JOURNAL_STREAM names, standard
// error as well, where the system's journal collects it; the session's
// environment gives TOLVANE_BITACORA_MAX and JOURNAL_STREAM, and its secrets
// never reach a line.
std::unique_ptr<Bitacora> BitacoraDeLaEstacion(const Sesion& sesion);

// $TOLVANE_DATOS/tolvane.jsonl; when it would outgrow TOLVANE_BITACORA_MAX
// bytes (1 MiB) it becomes tolvane.jsonl.1, replacing the one before.
// The data folder is `sistema`'s (CarpetaDeDatos).
std::filesystem::path ArchivoDeBitacora(const Plataforma& sistema);
std::filesystem::path ArchivoDeBitacoraAnterior(const Plataforma& sistema);

// What a transfer moved, into its run; its message when the run has none
// (the operator saw it in a message box).
void AnotarTransferencia(RegistroDeEjecucion& registro, const ResultadoTransferencia& resultado);

// The journal line of a run, `secretos` and every "password=" value hidden;
// without its line end.
std::string LineaDeRegistro(const RegistroDeEjecucion& registro,
                            const std::vector<std::string>& secretos = {});
// The run of a journal line; nullopt for a line that is not one.
std::optional<RegistroDeEjecucion> RegistroDeLinea(std::string_view linea);

// The time as the journal writes it: UTC, "2026-12-13T05:45:58Z".
std::string FechaIso(std::chrono::system_clock::time_point momento);

}  // namespace tolvane
