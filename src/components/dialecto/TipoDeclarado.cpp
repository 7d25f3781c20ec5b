/*
 * Maps the type name a column declares to the few kinds that need a conversion, looking only at
 * the name before any blank or parenthesis.
 */
#include "components/dialecto/TipoDeclarado.h"

#include <string_view>

#include "base/Texto.h"

namespace tolvane {
namespace {

struct TipoConocido {
  std::string_view nombre;
  TipoDeclarado tipo;
};

constexpr TipoConocido kTipos[] = {
    {"DATE", TipoDeclarado::kFecha},
    {"DATETIME", TipoDeclarado::kFecha},
    {"SMALLDATETIME", TipoDeclarado::kFecha},
    {"DATETIME2", TipoDeclarado::kFecha},
    {"MONEY", TipoDeclarado::kMoneda},
    {"SMALLMONEY", TipoDeclarado::kMoneda},
    {"DECIMAL", TipoDeclarado::kMoneda},
    {"NUMERIC", TipoDeclarado::kMoneda},
    {"BIT", TipoDeclarado::kBit},
};

}  // namespace

TipoDeclarado ClasificarTipo(const char* declarado) {
  // A null declared type and any name not in kTipos, such as VARCHAR(20), give kLibre;
  // DATETIME2(7) gives kFecha.
  if (declarado == nullptr) return TipoDeclarado::kLibre;
  std::string_view nombre(declarado);
  nombre = nombre.substr(0, nombre.find_first_of(" ("));  // DECIMAL(18, 4) -> DECIMAL
  for (const TipoConocido& conocido : kTipos) {
    if (IgualesSinMayusculas(nombre, conocido.nombre)) return conocido.tipo;
  }
  return TipoDeclarado::kLibre;
}

}  // namespace tolvane
