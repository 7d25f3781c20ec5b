/*
 * Implements the bounds-checked lookup of the Errors collection and builds an ErrorDeBase whose
 * number, description and source are taken from the first record.
 */
#include "components/conexion/Errores.h"

#include "base/ErrorEjecucion.h"

namespace tolvane {

const ErrorAdo& Errores::Item(int indice) const {
  if (indice < 0 || indice >= Count()) {
    throw ErrorEjecucion(nro_error::kElementoNoEncontrado,
                         "No se encontró el elemento en la colección");
  }
  return errores_[static_cast<std::size_t>(indice)];
}

namespace {

ErrorAdo Primero(const std::vector<ErrorAdo>& errores) {
  // With no records at all, the error still gets a general-failure number and a description.
  return errores.empty()
             ? ErrorAdo{nro_error::kFalloGeneral, "Error de la base de datos", 0, {}, {}}
             : errores.front();
}

}  // namespace

ErrorDeBase::ErrorDeBase(std::vector<ErrorAdo> errores)
    : ErrorEjecucion(Primero(errores).Number, Primero(errores).Description,
                     Primero(errores).Source.empty() ? "tolvane" : Primero(errores).Source),
      registros_(std::move(errores)) {}

}  // namespace tolvane
