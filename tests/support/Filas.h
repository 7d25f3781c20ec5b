#pragma once

#include <ostream>
#include <span>
#include <string_view>
#include <vector>

#include "base/Valor.h"
#include "components/conexion/Motor.h"

namespace tolvane {

// A failing comparison of rows shows their values, not their bytes.
inline void PrintTo(const Valor& valor, std::ostream* salida) {
  switch (valor.TipoDato()) {
    case Valor::Tipo::kNulo:
      *salida << "Null";
      break;
    case Valor::Tipo::kVacio:
      *salida << "Empty";
      break;
    case Valor::Tipo::kTexto:
      *salida << '"' << valor.Texto() << '"';
      break;
    default:
      *salida << valor.ATexto(ConfiguracionRegional{});  // for a message only
  }
}

}  // namespace tolvane

namespace tolvane::prueba {

using Filas = std::vector<std::vector<Valor>>;

// Every row of a query, read through the backend itself.
inline Filas LeerFilas(Motor& motor, std::string_view sql, std::span<const Valor> parametros = {}) {
  auto cursor = motor.Consultar(sql, parametros);
  Filas filas;
  std::vector<Valor> fila;
  while (cursor->Siguiente(fila)) filas.push_back(fila);
  return filas;
}

}  // namespace tolvane::prueba
