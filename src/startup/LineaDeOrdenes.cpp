#include "startup/LineaDeOrdenes.h"

#include <CLI/CLI.hpp>
#include <string_view>
#include <vector>

namespace tolvane {
namespace {

// The required options of `app` and its parsed subcommands that were not
// given, as --name.
std::string Faltantes(const CLI::App& app) {
  std::string nombres;
  for (const CLI::Option* opcion : app.get_options()) {
    if (opcion->get_required() && opcion->count() == 0) {
      nombres += (nombres.empty() ? "" : ", ") + opcion->get_name();
    }
  }
  for (const CLI::App* sub : app.get_subcommands()) {
    const std::string deSub = Faltantes(*sub);
    if (!deSub.empty()) nombres += (nombres.empty() ? "" : ", ") + deSub;
  }
  return nombres;
}

// The words no option or subcommand took.
std::string Sobrantes(const CLI::App& app) {
  std::string palabras;
  for (const std::string& palabra : app.remaining(true)) {
    palabras += (palabras.empty() ? "" : " ") + palabra;
  }
  return palabras;
}

// The option a CLI11 message starts with ("--pedidos: ..."), or empty.
std::string OpcionDelMensaje(std::string_view mensaje) {
  if (!mensaje.starts_with("-")) return {};
  const std::size_t fin = mensaje.find_first_of(": ");
  return std::string(mensaje.substr(0, fin));
}

}  // namespace

void EnCastellano(CLI::App& app) {
  const auto formato = app.get_formatter();
  formato->label("Usage", "Uso");
  formato->label("OPTIONS", "OPCIONES");
  formato->label("SUBCOMMAND", "SUBCOMANDO");
  formato->label("SUBCOMMANDS", "SUBCOMANDOS");
  formato->label("REQUIRED", "OBLIGATORIA");
  formato->label("Positionals", "Argumentos");
  formato->label("TEXT", "TEXTO");
  formato->label("INT", "ENTERO");
  formato->label("UINT", "NATURAL");
  app.option_defaults()->group("Opciones");
  app.set_help_flag("-h,--help", "muestra esta ayuda y termina");
}

void SubcomandosEnCastellano(CLI::App& app) {
  for (CLI::App* sub : app.get_subcommands({})) {
    sub->group("Subcomandos");
    // A subcommand takes its help option from the app, in CLI11's group.
    if (CLI::Option* ayuda = sub->get_help_ptr()) ayuda->group("Opciones");
    SubcomandosEnCastellano(*sub);
  }
}

std::string ErrorDeUso(const CLI::ParseError& error, const CLI::App& app,
                       const std::string& ayuda) {
  // By type: CLI11 names some errors after the subcommand that raised them.
  const std::string mensaje = error.what();
  std::string texto;
  if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
    const std::string faltan = Faltantes(app);
    texto = faltan.empty() ? "falta el subcomando" : "falta " + faltan;
  } else if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    texto = "sobra: " + Sobrantes(app);
  } else if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    texto = "falta el valor de " + OpcionDelMensaje(mensaje);
  } else if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr ||
             dynamic_cast<const CLI::ConversionError*>(&error) != nullptr) {
    // The validators of this program say what is wrong in Spanish; CLI11
    // puts the option in front.
    texto = mensaje;
  } else {
    texto = "línea de órdenes incorrecta (" + mensaje + ")";
  }
  return texto + " (" + ayuda + ")";
}

}  // namespace tolvane
