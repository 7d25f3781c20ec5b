#include "startup/ConexionPrincipal.h"

#include "components/clsConexion.h"
#include "components/clsUtiles.h"
#include "data/ConstructoresSql.h"
#include "errors/OcultarCredenciales.h"
#include "startup/CodigoSalida.h"
#include "startup/Credenciales.h"

namespace tolvane {
namespace {

std::string CadenaOracle(const ParametrosInicio& p) {
  return "Provider=OraOLEDB.Oracle.1;Data Source=" + p.BaseDeDatos + ";User Id=" + p.Usuario +
         ";Password=" + p.Password.value_or("") + ";";
}

std::string SinConexion() {
  std::string mensaje = "No se pudo conectar con la base de datos \"" + Cnn().BaseDeDatos + "\"";
  if (!Cnn().Servidor.empty()) mensaje += " del servidor \"" + Cnn().Servidor + "\"";
  if (!Cnn().UltimoError().empty()) mensaje += ": " + Cnn().UltimoError();
  return OcultarCredenciales(mensaje);
}

}  // namespace

void AbrirConexionPrincipal(Trampa& paso, ParametrosInicio& p, std::string& CadenaConexion,
                            std::int32_t Modo) {
  paso([&] {
    if (!p.Password) p.Password = ClaveDelEntorno();
  });
  paso([&] {
    if (Recortar(p.Servidor).empty() || p.Servidor.front() != '#') return;
    p.Servidor.erase(0, 1);
    if (CadenaConexion.empty()) CadenaConexion = CadenaOracle(p);
  });
  paso([&] {
    Cnn().Usuario = p.Usuario;
    Cnn().BaseDeDatos = p.BaseDeDatos;
    Cnn().Password = p.Password.value_or("");
    Cnn().Servidor = NombreServidor(p.Servidor);
  });
  paso([&] {
    const bool preguntar = Recortar(p.Servidor).empty() || Recortar(p.Usuario).empty();
    Cnn().Conectar(preguntar, Modo, CadenaConexion, true, true);
  });
  paso([&] {
    if (!Cnn().Conectado()) throw FinDelProceso(CodigoSalida::kSinConexion, SinConexion());
  });
}

void ConectarSinInicio(std::string_view parametros) {
  Trampa paso(IgnorarNumero(nro_error::kLlamadaNoValida));
  ParametrosInicio p = LeerParametros(parametros);
  std::string cadena;
  AbrirConexionPrincipal(paso, p, cadena, 3);
  if (!Cnn().Conectado()) {
    throw FinDelProceso(CodigoSalida::kSinConexion, SinConexion());
  }
}

}  // namespace tolvane
