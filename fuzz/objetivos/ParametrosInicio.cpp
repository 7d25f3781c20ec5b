/*
 * Fuzz target for the suite's parameter text: any bytes go through LeerParametros, and Exigir
 * aborts the process when a value read breaks a rule that must hold for every input.
 */
#include "startup/ParametrosInicio.h"

#include <string>
#include <string_view>

#include "ObjetivosFuzz.h"
#include "base/Texto.h"
#include "objetivos/Exigir.h"

namespace tolvane::fuzz {
namespace {

// Each value must stop before the first ';' and have its outer blanks trimmed; an empty value
// passes the second check.
void ValorLimpio(const std::string& valor) {
  Exigir(valor.find(';') == std::string::npos, "un valor termina en el primer ';'");
  Exigir(valor.empty() || (valor.front() != ' ' && valor.back() != ' '),
         "un valor no empieza ni termina en blanco");
}

}  // namespace

int ParametrosInicio(const std::uint8_t* datos, std::size_t largo) {
  const std::string_view texto(reinterpret_cast<const char*>(datos), largo);
  const tolvane::ParametrosInicio p = LeerParametros(texto);
  for (const std::string* valor : {&p.ParametroAdicional, &p.Menu, &p.Servidor, &p.BaseDeDatos,
                                   &p.Usuario, &p.UsuarioLogeado, &p.Caja}) {
    ValorLimpio(*valor);
  }
  if (p.Password) ValorLimpio(*p.Password);
  // The key is searched for in any letter case, so "@PASSWORD" counts as well.
  const bool hayPassword = BuscarSinMayusculas(texto, "@Password") != std::string_view::npos;
  Exigir(p.Password.has_value() == hayPassword, "la contraseña está si y solo si su clave está");
  if (BuscarSinMayusculas(texto, "@Caja") == std::string_view::npos) {
    Exigir(p.Caja == "1", "sin @Caja la caja es 1");
  }
  return 0;
}

}  // namespace tolvane::fuzz
