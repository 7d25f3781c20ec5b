/*
 * Parses and answers a list of allowed verb and table pairs. Leer splits the text at commas, trims
 * each item, splits it at its first colon and keeps the items in order, replacing the defaults.
 * Permite and Nombra then scan that list, comparing table names without regard to case.
 */
#include "components/dialecto/SentenciasPermitidas.h"

#include <algorithm>
#include <optional>

#include "base/ErrorEjecucion.h"
#include "base/Texto.h"

namespace tolvane {
namespace {

std::optional<Verbo> VerboDe(std::string_view texto) {
  for (const Verbo verbo : {Verbo::kInsert, Verbo::kUpdate, Verbo::kDelete}) {
    // Case is ignored, so "insert" and "Insert" both give kInsert; anything else, an empty text
    // included, gives nullopt.
    if (IgualesSinMayusculas(texto, NombreVerbo(verbo))) return verbo;
  }
  return std::nullopt;
}

bool EsNombreSimple(std::string_view nombre) {
  // ASCII letters, digits and "_" only: "dbo.T", "T X" and any byte above 127 fail.
  return !nombre.empty() && std::all_of(nombre.begin(), nombre.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

[[noreturn]] void ListaNoValida(std::string_view lista, std::string_view motivo) {
  throw ErrorEjecucion(nro_error::kLlamadaNoValida,
                       "La lista de sentencias permitidas \"" + std::string(lista) +
                           "\" no vale: " + std::string(motivo) +
                           " (cada elemento es VERBO:tabla, con INSERT, UPDATE o DELETE)");
}

}  // namespace

std::string_view NombreVerbo(Verbo verbo) {
  switch (verbo) {
    case Verbo::kInsert:
      return "INSERT";
    case Verbo::kUpdate:
      return "UPDATE";
    case Verbo::kDelete:
      return "DELETE";
  }
  return {};
}

SentenciasPermitidas::SentenciasPermitidas()
    : permisos_{{Verbo::kInsert, "V_MV_CPTE"}, {Verbo::kInsert, "V_MV_CPTEINSUMOS"}} {}

SentenciasPermitidas SentenciasPermitidas::Leer(std::string_view lista) {
  SentenciasPermitidas leidas;
  // The default constructor fills in the two defaults; they are dropped so that only the listed
  // items are allowed.
  leidas.permisos_.clear();
  std::string_view resto = lista;
  // Example: " insert : V_X , DELETE:t" gives {kInsert, "V_X"} then {kDelete, "t"}; an empty list
  // or a trailing comma leaves an item without a colon and raises.
  for (;;) {
    const std::size_t coma = resto.find(',');
    const std::string elemento = Recortar(resto.substr(0, coma));
    const std::size_t dos = elemento.find(':');
    if (dos == std::string::npos) ListaNoValida(lista, "\"" + elemento + "\" no es VERBO:tabla");
    const std::optional<Verbo> verbo = VerboDe(Recortar(elemento.substr(0, dos)));
    const std::string tabla = Recortar(elemento.substr(dos + 1));
    if (!verbo) ListaNoValida(lista, "\"" + elemento + "\" no empieza por INSERT, UPDATE o DELETE");
    if (!EsNombreSimple(tabla)) {
      ListaNoValida(lista, "\"" + elemento + "\" no nombra una tabla");
    }
    // Duplicates are kept; Permite and Nombra only ask whether any entry matches.
    leidas.permisos_.push_back({*verbo, tabla});
    if (coma == std::string_view::npos) break;
    resto = resto.substr(coma + 1);
  }
  return leidas;
}

bool SentenciasPermitidas::Permite(Verbo verbo, std::string_view tabla) const {
  return std::any_of(permisos_.begin(), permisos_.end(), [&](const Permiso& permiso) {
    return permiso.verbo == verbo && IgualesSinMayusculas(permiso.tabla, tabla);
  });
}

bool SentenciasPermitidas::Nombra(std::string_view tabla) const {
  return std::any_of(permisos_.begin(), permisos_.end(), [&](const Permiso& permiso) {
    return IgualesSinMayusculas(permiso.tabla, tabla);
  });
}

}  // namespace tolvane
