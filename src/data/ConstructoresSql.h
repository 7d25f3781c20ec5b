#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// One column of a statement to build: its name and its value exactly as it
// must stand in the SQL text (already a literal).
struct CampoValor {
  std::string Campo;
  std::string Valor;
};

// The process-wide field list and script that AgregarCampo/ArmarSentencia
// build and EjecutarScript runs.
std::vector<CampoValor>& ListaCampos();
std::vector<std::string>& ScriptSQL();

void AgregarCampo(std::string_view campo, std::string& valor, std::string_view delimitador,
                  bool primero);
void ArmarSentencia(std::vector<CampoValor>& campos, std::vector<std::string>& script,
                    std::string_view tabla, bool esUpdate, std::string& condicion,
                    bool conservarCampos);
std::string CondicionLista(std::string_view campo, std::string_view operador,
                           const std::vector<std::string>& valores, std::string_view conector,
                           std::string_view delimitador, bool incluirNulos, bool omitirVacios);
std::string AdaptarSQL(std::string_view sql);
std::string NombreServidor(std::string_view texto);
std::string FormatoFechaHora();
std::string FormatoFecha();
std::string FormatoHora();

}  // namespace tolvane
