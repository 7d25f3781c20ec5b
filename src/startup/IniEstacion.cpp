/*
 * Builds the workstation's INI section names from the computer name and the system user name, and
 * reads the keys of the connection section. User and password are kept encoded in the file, so
 * their defaults are encoded before the lookup and the value read is decoded.
 */
#include "startup/IniEstacion.h"

#include "base/Utilidades.h"
#include "components/ArchivoIni.h"
#include "startup/Credenciales.h"

namespace tolvane {
namespace {

constexpr int kLargoSeccion = 50;

std::string MaquinaYUsuario(const Plataforma& sistema) {
  return Mayusculas(sistema.ambiente->NombreMaquina()) + "|" +
         Mayusculas(sistema.ambiente->UsuarioSistema());
}

// Whether `texto` has more than `largo` characters.
bool MasLargoQue(std::string_view texto, int largo) {
  // Truncar keeps at most `largo` characters, so a shorter result means characters were lost.
  return Truncar(texto, largo).size() < texto.size();
}

std::string Leer(const Plataforma& sistema, std::string_view clave, std::string_view defecto) {
  const std::string valor =
      LeerValorIni(sistema, kArchivoIni, SeccionConexion(sistema), clave, defecto);
  // QuitarCaracter drops every "|" in the value before the blanks are trimmed.
  return Recortar(QuitarCaracter(valor, '|'));
}

std::string LeerCodificado(const Plataforma& sistema, std::string_view clave,
                           std::string_view defecto) {
  const std::string valor =
      LeerValorIni(sistema, kArchivoIni, SeccionConexion(sistema), clave, Codificar(defecto));
  return Recortar(QuitarCaracter(Decodificar(valor), '|'));
}

}  // namespace

std::string SeccionEstacion(const Plataforma& sistema) {
  const std::string seccion = MaquinaYUsuario(sistema);
  // The length is judged on the trimmed text, but the cut is made on the untrimmed one. For
  // example, a 52-character section with two trailing blanks is judged as 50 and kept whole.
  return MasLargoQue(Recortar(seccion), kLargoSeccion) ? Truncar(seccion, kLargoSeccion) : seccion;
}

std::string SeccionConexion(const Plataforma& sistema) {
  return MaquinaYUsuario(sistema) + "BaseDeDatos";
}

ParametrosInicio ParametrosDeIni(const Sesion& sesion) {
  const Plataforma& sistema = sesion.Sistema();
  ParametrosInicio parametros;
  parametros.Servidor = Leer(sistema, "Servidor", "");
  parametros.BaseDeDatos = Leer(sistema, "DbName", "");
  // The defaults from Credenciales are plain text. LeerCodificado encodes them first, so a missing
  // key decodes back to the same value.
  parametros.Usuario = LeerCodificado(sistema, "Usuario", UsuarioIniPorDefecto(sesion));
  parametros.Password = LeerCodificado(sistema, "UserPassWord", ClaveIniPorDefecto(sesion));
  return parametros;
}

}  // namespace tolvane
