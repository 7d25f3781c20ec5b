#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "components/dialecto/InsercionSimple.h"
#include "components/dialecto/SentenciasPermitidas.h"
#include "os/Plataforma.h"
#include "sync/LectorPedidos.h"

namespace tolvane {

// What a received transfer file may do, from TOLVANE_IMPORTAR: a
// comma-separated list of VERB:table items (SentenciasPermitidas::Leer);
// unset or blank, an INSERT into each of the two order views. Raises
// ErrorEjecucion naming the setting when its value is not such a list.
SentenciasPermitidas SentenciasDeImportacion(const Plataforma& sistema);

// The largest received file that is read, in bytes, from TOLVANE_MAX_ARCHIVO
// (a whole number, optionally followed by K, M or G for KiB, MiB or GiB);
// 1 GiB when it is unset or not such a number.
std::uint64_t LargoMaximoDeArchivo(const Plataforma& sistema);

// Checks the statements of a received file one after another, as
// ComprobarSentenciasRecibidas does. A file's INSERTs mostly name the same
// table and columns: a plain INSERT (InsercionSimple) whose text up to its
// VALUES list is byte for byte that of one of the last classified as
// allowed, followed by literal values only, is allowed as that one was,
// without being classified again.
class ComprobadorDeSentencias {
 public:
  explicit ComprobadorDeSentencias(const SentenciasPermitidas& permitidas)
      : permitidas_(permitidas) {}

  // Raises ErrorEjecucion as ComprobarSentenciasRecibidas does.
  void Comprobar(const SentenciaDelArchivo& sentencia);

 private:
  const SentenciasPermitidas& permitidas_;
  NombresConocidos permitidos_;  // of the last plain INSERTs allowed
};

// Checks every statement of the received file `contenido` (its bytes) with
// ClasificarSentencia before anything of it is applied, and refuses a
// statement longer than 1 MiB. Raises ErrorEjecucion for the first statement
// refused, naming its line, its verb and table, why, and at most 200
// characters of it; and, as LeerSentencias does, for a file that is no
// transfer file.
void ComprobarSentenciasRecibidas(std::string_view contenido,
                                  const SentenciasPermitidas& permitidas);

}  // namespace tolvane
