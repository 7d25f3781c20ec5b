#include "startup/InicializarSistema.h"

#include <string_view>

#include "components/clsConexion.h"
#include "components/clsUtiles.h"
#include "os/Plataforma.h"
#include "startup/CodigoSalida.h"

namespace tolvane {
namespace {

// The value of `clave` in a parameter text "@Clave=valor;...": from the end
// of the first occurrence of the key (any letter case) to the next ";".
std::string LeerParametro(std::string_view parametros, std::string_view clave) {
  const std::size_t pos = BuscarSinMayusculas(parametros, clave);
  if (pos == std::string_view::npos) return {};
  const std::size_t inicio = pos + clave.size();
  const std::size_t fin = parametros.find(';', pos);
  const std::string_view valor = parametros.substr(
      inicio, fin == std::string_view::npos ? std::string_view::npos : fin - inicio);
  return Recortar(Utiles().QuitarCaracter(valor, '='));
}

}  // namespace

void InicializarSistema(bool& /*UsarIni*/, std::string& Parametros, std::string& CadenaConexion,
                        std::int32_t& Modo) {
  if (Cnn().Conectado()) return;
  const std::string parametros = Parametros.empty() ? Os().lineaComandos : Parametros;
  const std::string servidor = LeerParametro(parametros, "@Server");
  const std::string base = LeerParametro(parametros, "@DbName");
  const std::string usuario = LeerParametro(parametros, "@Usuario");
  Cnn().Usuario = usuario;
  Cnn().BaseDeDatos = base;
  Cnn().Password = LeerParametro(parametros, "@Password");
  Cnn().Servidor = servidor;
  const bool preguntar = Recortar(servidor).empty() || Recortar(usuario).empty();
  if (!Cnn().Conectar(preguntar, Modo, CadenaConexion, true, true)) {
    throw FinDelProceso(CodigoSalida::kSinConexion, "No se pudo conectar con la base de datos \"" +
                                                        base + "\": " + Cnn().UltimoError());
  }
}

}  // namespace tolvane
