#include "startup/IniEstacion.h"

#include "components/clsArchivoIni.h"
#include "components/clsEntorno.h"
#include "components/clsUtiles.h"
#include "startup/Credenciales.h"

namespace tolvane {
namespace {

constexpr int kLargoSeccion = 50;

std::string MaquinaYUsuario() {
  return Mayusculas(Entorno().NombreMaquina()) + "|" + Mayusculas(Entorno().UsuarioSistema());
}

// Whether `texto` has more than `largo` characters.
bool MasLargoQue(std::string_view texto, int largo) {
  return Utiles().Truncar(texto, largo).size() < texto.size();
}

std::string Leer(std::string_view clave, std::string_view defecto) {
  const std::string valor = ArchivoIni().LeerValor(kArchivoIni, SeccionConexion(), clave, defecto);
  return Recortar(Utiles().QuitarCaracter(valor, '|'));
}

std::string LeerCodificado(std::string_view clave, std::string_view defecto) {
  const std::string valor =
      ArchivoIni().LeerValor(kArchivoIni, SeccionConexion(), clave, Utiles().Codificar(defecto));
  return Recortar(Utiles().QuitarCaracter(Utiles().Decodificar(valor), '|'));
}

}  // namespace

std::string SeccionEstacion() {
  const std::string seccion = MaquinaYUsuario();
  return MasLargoQue(Recortar(seccion), kLargoSeccion) ? Utiles().Truncar(seccion, kLargoSeccion)
                                                       : seccion;
}

std::string SeccionConexion() {
  return MaquinaYUsuario() + "BaseDeDatos";
}

ParametrosInicio ParametrosDeIni() {
  ParametrosInicio parametros;
  parametros.Servidor = Leer("Servidor", "");
  parametros.BaseDeDatos = Leer("DbName", "");
  parametros.Usuario = LeerCodificado("Usuario", UsuarioIniPorDefecto());
  parametros.Password = LeerCodificado("UserPassWord", ClaveIniPorDefecto());
  return parametros;
}

}  // namespace tolvane
