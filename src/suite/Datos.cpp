/*
 * Forwards the suite's SQL builders, script runner and error reports to their session-taking forms
 * on SesionPorDefecto(). The process-wide field list and script are function-local statics, built
 * on first use and kept until the process ends.
 */
#include "suite/Datos.h"

#include "errors/InformarError.h"
#include "errors/RegistrarErrorTabla.h"
#include "startup/EjecutarScript.h"
#include "suite/SesionPorDefecto.h"

namespace tolvane {

std::vector<CampoValor>& ListaCampos() {
  static std::vector<CampoValor> lista(1);
  return lista;
}

std::vector<std::string>& ScriptSQL() {
  static std::vector<std::string> script(1);
  return script;
}

void AgregarCampo(std::string_view campo, std::string& valor, std::string_view delimitador,
                  bool primero) {
  AgregarCampo(ListaCampos(), campo, valor, delimitador, primero);
}

std::string AdaptarSQL(std::string_view sql) {
  // Adapts the text against the default session's main connection.
  return AdaptarSQL(SesionPorDefecto().Principal(), sql);
}

void EjecutarScript(const std::vector<std::string>& script, bool& huboError, std::int32_t& nroError,
                    bool ignorarDuplicados, bool ignorarRestricciones, std::string& textoEjecutado,
                    std::string& mensajeError, bool mostrarMensaje) {
  // The script is the one passed in, not ScriptSQL(); callers hand over the shared script when
  // they want it run.
  EjecutarScript(SesionPorDefecto(), script, huboError, nroError, ignorarDuplicados,
                 ignorarRestricciones, textoEjecutado, mensajeError, mostrarMensaje);
}

void RegistrarErrorTabla(std::string_view sql, std::string& proceso, std::int32_t numero,
                         std::string_view descripcion) {
  // The process name is passed by reference, so the session-taking form may write to the caller's
  // string.
  RegistrarErrorTabla(SesionPorDefecto(), sql, proceso, numero, descripcion);
}

int InformarError(const ErrorEjecucion& error, std::optional<int> botones,
                  std::optional<std::string_view> rutina) {
  return InformarError(SesionPorDefecto(), error, botones, rutina);
}

Manejador ConsultarOperador(std::optional<std::string> rutina) {
  // The routine name is moved on, not copied.
  return ConsultarOperador(SesionPorDefecto(), std::move(rutina));
}

Manejador ConsultarOperadorSinReintentar(std::optional<std::string> rutina) {
  return ConsultarOperadorSinReintentar(SesionPorDefecto(), std::move(rutina));
}

}  // namespace tolvane
