/*
 * Builds SQL text from pieces. AgregarCampo collects column names with literal values,
 * ArmarSentencia turns that list into an INSERT or UPDATE appended to a script, and CondicionLista
 * joins comparisons into one condition. Values become literals only in AgregarCampo; the other two
 * paste their text as given.
 */
#include "data/ConstructoresSql.h"

#include <algorithm>

#include "base/Utilidades.h"
#include "components/conexion/Enlace.h"

namespace tolvane {
namespace {

// "(a,b,c)" from one part of every element.
std::string Parentesis(const std::vector<CampoValor>& campos, std::string CampoValor::*parte) {
  // {a,b} gives "(a,b)". An empty list gives "()", because the loop adds nothing and the check
  // below closes the parenthesis.
  std::string texto = "(";
  for (std::size_t i = 0; i < campos.size(); ++i) {
    texto += campos[i].*parte;
    texto += i + 1 < campos.size() ? "," : ")";
  }
  if (campos.empty()) texto += ')';
  return texto;
}

}  // namespace

void AgregarCampo(std::vector<CampoValor>& lista, std::string_view campo, std::string& valor,
                  std::string_view delimitador, bool primero) {
  if (primero) lista.clear();
  CampoValor& nuevo = lista.emplace_back();
  // Apostrophes are removed before quoting, not doubled.
  std::erase(valor, '\'');
  nuevo.Campo = campo;
  nuevo.Valor =
      IgualesSinMayusculas(valor, "NULL") ? "Null" : Enlace::FormatearValor(valor, delimitador);
}

void ArmarSentencia(std::vector<CampoValor>& campos, std::vector<std::string>& script,
                    std::string_view tabla, bool esUpdate, std::string& condicion,
                    bool conservarCampos) {
  std::string sentencia;
  if (!esUpdate) {
    sentencia = "INSERT INTO " + std::string(tabla) + " " + Parentesis(campos, &CampoValor::Campo) +
                " VALUES " + Parentesis(campos, &CampoValor::Valor);
  } else {
    std::string asignaciones;
    for (std::size_t i = 0; i < campos.size(); ++i) {
      asignaciones += campos[i].Campo + " = " + campos[i].Valor;
      if (i + 1 < campos.size()) asignaciones += ',';
    }
    // The word is searched for anywhere in the condition, ignoring case.
    if (BuscarSinMayusculas(condicion, "WHERE") == std::string::npos) {
      condicion = " WHERE " + condicion;
    }
    sentencia = "UPDATE " + std::string(tabla) + " SET " + asignaciones + " " + condicion;
  }
  script.push_back(std::move(sentencia));
  if (!conservarCampos) campos.assign(1, CampoValor{});
}

std::string CondicionLista(std::string_view campo, std::string_view operador,
                           const std::vector<std::string>& valores, std::string_view conector,
                           std::string_view delimitador, bool incluirNulos, bool omitirVacios) {
  // An empty list gives the always-true "1=1", so the result can still be joined into a WHERE.
  if (valores.empty()) return "1=1";
  // With campo "id", operador "=", delimitador "'" and values {"1","2"} joined by " OR ", the
  // result is "id='1' OR id='2'".
  const auto comparacion = [&](std::string_view valor) {
    return std::string(campo) + std::string(operador) + std::string(delimitador) +
           std::string(valor) + std::string(delimitador);
  };
  std::string condicion = comparacion(valores.front());
  for (std::size_t i = 1; i < valores.size(); ++i) {
    if (omitirVacios && Recortar(valores[i]).empty()) continue;
    condicion += std::string(conector) + comparacion(valores[i]);
  }
  // The null test uses the same connector, for example adding " OR id is null ".
  if (incluirNulos) condicion += std::string(conector) + std::string(campo) + " is null ";
  return condicion;
}

}  // namespace tolvane
