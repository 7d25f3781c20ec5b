#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ErrorEjecucion.h"
#include "base/Trampa.h"
#include "data/ConstructoresSql.h"

namespace tolvane {

// The suite's SQL builders, script runner and error reports as its callers
// know them: on the default session (SesionPorDefecto), with the
// process-wide field list and script. The core passes its session and lists.

// The process-wide field list and script that AgregarCampo/ArmarSentencia
// build and EjecutarScript runs; both start as one empty element.
std::vector<CampoValor>& ListaCampos();
std::vector<std::string>& ScriptSQL();

// AgregarCampo into ListaCampos().
void AgregarCampo(std::string_view campo, std::string& valor, std::string_view delimitador,
                  bool primero);
// AdaptarSQL on Cnn.
std::string AdaptarSQL(std::string_view sql);

void EjecutarScript(const std::vector<std::string>& script, bool& huboError, std::int32_t& nroError,
                    bool ignorarDuplicados, bool ignorarRestricciones, std::string& textoEjecutado,
                    std::string& mensajeError, bool mostrarMensaje);
void RegistrarErrorTabla(std::string_view sql, std::string& proceso, std::int32_t numero,
                         std::string_view descripcion);

int InformarError(const ErrorEjecucion& error, std::optional<int> botones = std::nullopt,
                  std::optional<std::string_view> rutina = std::nullopt);
Manejador ConsultarOperador(std::optional<std::string> rutina = std::nullopt);
Manejador ConsultarOperadorSinReintentar(std::optional<std::string> rutina = std::nullopt);

}  // namespace tolvane
