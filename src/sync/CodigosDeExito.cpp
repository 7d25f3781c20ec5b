/*
 * Parses a comma-separated list of exit codes and inclusive ranges from an environment variable
 * into pairs, then tests a code against each pair; an unset or blank variable yields the single
 * range 0-0.
 */
#include "sync/CodigosDeExito.h"

#include <charconv>

#include "base/Texto.h"
#include "os/Plataforma.h"

namespace tolvane {
namespace {

// A whole number of the text, blanks around it allowed.
std::optional<int> Numero(std::string_view texto) {
  const std::string limpio = Recortar(texto);
  int numero = 0;
  const char* fin = limpio.data() + limpio.size();
  const auto [resto, error] = std::from_chars(limpio.data(), fin, numero);
  // Empty text, a number outside int and trailing characters all give nullopt, so "7x" is refused.
  if (limpio.empty() || error != std::errc() || resto != fin) return std::nullopt;
  return numero;
}

}  // namespace

std::optional<CodigosDeExito> CodigosDeExito::Leer(const Plataforma& sistema,
                                                   std::string_view variable, std::string& error) {
  CodigosDeExito codigos;
  const std::optional<std::string> valor = sistema.ambiente->Variable(variable);
  if (!valor || Recortar(*valor).empty()) {
    codigos.rangos_.emplace_back(0, 0);
    return codigos;
  }
  std::string_view resto = *valor;
  while (true) {
    const std::size_t coma = resto.find(',');
    const std::string_view parte = resto.substr(0, coma);
    // A range's dash comes after its first digit, so "-1" is a number.
    const std::size_t guion = parte.find('-', parte.find_first_not_of(" \t-"));
    const std::optional<int> desde = Numero(parte.substr(0, guion));
    const std::optional<int> hasta =
        guion == std::string_view::npos ? desde : Numero(parte.substr(guion + 1));
    // A reversed range such as "7-0" is refused, with the whole value quoted.
    if (!desde || !hasta || *hasta < *desde) {
      error = std::string(variable) + " vale \"" + *valor +
              "\", que no es una lista de códigos de salida (por ejemplo 0 o 0-7 o 0,2).";
      return std::nullopt;
    }
    codigos.rangos_.emplace_back(*desde, *hasta);
    // Without a further comma the last part has been read; an empty part, as after a trailing
    // comma, fails Numero.
    if (coma == std::string_view::npos) return codigos;
    resto = resto.substr(coma + 1);
  }
}

bool CodigosDeExito::Incluye(int codigo) const {
  for (const auto& [desde, hasta] : rangos_) {
    if (codigo >= desde && codigo <= hasta) return true;
  }
  return false;
}

}  // namespace tolvane
