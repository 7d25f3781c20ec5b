/*
 * Provides database logins and the statistics database. CrearUsuario sends the login statement,
 * and LoginExistente reads the server's first native error to decide whether to stop, tell the
 * operator or call CrearBaseDeDatos; the role grants follow, while on Oracle one statement does it
 * all. CrearBaseDeDatos checks for the full script, writes the creation script to a temporary
 * folder and points the session's statistics connection at the new database. Both run their steps
 * under a Trampa that puts unexpected errors to the operator.
 */
#include "startup/CrearUsuario.h"

#include <filesystem>

#include "base/Utilidades.h"
#include "data/ConstructoresSql.h"
#include "errors/InformarError.h"
#include "os/Archivos.h"
#include "os/Plataforma.h"
#include "os/Rutas.h"
#include "startup/ConectarEstadisticas.h"
#include "startup/Credenciales.h"
#include "startup/SentenciasProvision.h"

namespace tolvane {
namespace {

// Native errors of sp_addlogin.
constexpr std::int32_t kPoliticaDeClaves = 15116;
constexpr std::int32_t kSinBaseDefecto = 15010;
constexpr std::int32_t kLoginExistente = 15025;

constexpr std::string_view kGuionCompleto = "completoqxe.sql";
constexpr std::string_view kGuionCreacion = "CDB7.SQL";

// The match ignores case and is tried on both the provider name and the engine name.
bool EsOracle(const Enlace& cnn) {
  return BuscarSinMayusculas(cnn.Proveedor, "ORACLE") != std::string::npos ||
         BuscarSinMayusculas(cnn.Motor(), "oracle") != std::string::npos;
}

// Acts on the server's answer to the login statement; true when the login
// exists already.
bool LoginExistente(Sesion& sesion, Enlace& destino, std::string_view login) {
  const Errores& errores = destino.conexion().Errors();
  // Only the first error in the collection decides. An empty collection counts as a new login, so
  // the grants follow.
  if (errores.Count() == 0) return false;
  const ErrorAdo primero = errores.Item(0);
  if (primero.NativeError == kPoliticaDeClaves) {
    MostrarMensaje(sesion.Sistema(),
                   primero.Description + "\r\nDebe cambiar la contraseña del Usuario " +
                       std::string(login) + " para que cumpla con las directivas de Windows.",
                   msgbox::kSoloAceptar, sesion.Sistema().nombreProducto, sesion.Secretos());
  }
  // The database made here is always the statistics one, with the statistics password, whatever
  // login was being created. Its result is not used and the function still returns false, so the
  // grants are still sent.
  if (primero.NativeError == kSinBaseDefecto) {
    std::string nombre(kNombreEstadisticas);
    CrearBaseDeDatos(sesion, sesion.Principal().Servidor, nombre, ClaveEstadisticas(sesion));
  }
  return primero.NativeError == kLoginExistente;
}

std::string CarpetaDelGuion(const Plataforma& sistema) {
  // A TEMP that is unset, empty or only blanks falls back to CarpetaTemporal.
  const std::string temp = Recortar(sistema.ambiente->Variable("TEMP").value_or(""));
  return temp.empty() ? CarpetaTemporal(sistema) : temp;
}

void EscribirGuionCreacion(const Plataforma& sistema, const std::string& ruta,
                           std::string_view nombre, std::string_view clave) {
  ArchivoSalida::Opciones opciones;
  // soloDueno keeps the script readable by its owner only, since it holds the password in plain
  // text; kReemplazar overwrites an earlier script.
  opciones.sinEnlaces = true;
  opciones.soloDueno = true;
  ArchivoSalida guion(sistema, ruta, ArchivoSalida::Modo::kReemplazar, opciones);
  for (const std::string& linea : GuionCreacionBase(nombre, clave)) guion.EscribirLinea(linea);
  guion.Cerrar();
}

}  // namespace

void CrearUsuario(Sesion& sesion, std::string_view NombreBase, std::string_view NombreLogin,
                  std::string_view ClaveLogin, Enlace* Destino) {
  Enlace& cnn = sesion.Principal();
  // The embedded engine has no logins and no server to ask.
  if (cnn.Motor() == "SQLite") return;
  Enlace& destino = Destino != nullptr ? *Destino : cnn;
  // Errors in the command text are skipped without a word; ConsultarOperador handles every other
  // error.
  Trampa paso(IgnorarNumero(nro_error::kErrorEnComando, ConsultarOperador(sesion)));
  if (EsOracle(cnn)) {
    // Destino is not used on Oracle: the text always goes to the main connection.
    paso([&] { cnn.Ejecutar(TextoUsuarioOracle(NombreLogin, ClaveLogin)); });
    return;
  }
  paso([&] { destino.Ejecutar(SentenciaLogin(NombreLogin, ClaveLogin, NombreBase)); });
  bool existente = false;
  paso([&] { existente = LoginExistente(sesion, destino, NombreLogin); });
  // A login that exists already gets no grants.
  if (existente) return;
  // Server errors of these statements are not the routine's: the next one
  // is still sent.
  paso([&] { destino.Ejecutar(SentenciaRolesServidor(NombreLogin)); });
  paso([&] { destino.Ejecutar(SentenciaAccesoBase(NombreLogin)); });
  paso([&] { destino.Ejecutar(SentenciaRolesBase(NombreLogin)); });
}

bool CrearBaseDeDatos(Sesion& sesion, std::string_view ServidorBase, std::string& NombreNueva,
                      std::string_view ClaveNueva) {
  const Plataforma& sistema = sesion.Sistema();
  Enlace& aux = sesion.Estadisticas();
  const std::string completo = sesion.inicio.AppDir + std::string(kGuionCompleto);
  std::error_code sinCarpeta;
  // With an error_code, current_path does not throw; on failure it gives an empty path.
  const std::string otraUbicacion =
      AgregarBarra(std::filesystem::current_path(sinCarpeta).string()) +
      std::string(kGuionCompleto);
  if (!ExisteArchivo(sistema, completo) && !ExisteArchivo(sistema, otraUbicacion)) {
    // The message names only the working-folder location, although the application folder is
    // checked first.
    MostrarMensaje(sistema,
                   "No se encuentra el archivo " + otraUbicacion +
                       ", Por favor, ingrese la ruta donde se encuentra! ",
                   msgbox::kSoloAceptar, sistema.nombreProducto, sesion.Secretos());
    return false;
  }
  Trampa paso(IgnorarNumero(nro_error::kObjetoCerrado, ConsultarOperador(sesion)));
  // The name is trimmed in the caller's own variable.
  NombreNueva = Recortar(NombreNueva);
  std::string ruta;
  paso([&] { ruta = AgregarBarra(CarpetaDelGuion(sistema)) + std::string(kGuionCreacion); });
  paso([&] { EscribirGuionCreacion(sistema, ruta, NombreNueva, ClaveNueva); });
  // Closing a statistics connection that is not open raises 3704, which this Trampa skips;
  // Conectado(false) then marks it closed in either case.
  paso([&] { aux.conexion().Close(); });
  paso([&] { aux.Conectado(false); });
  paso([&] {
    aux.Usuario = NombreNueva;
    aux.BaseDeDatos = NombreNueva;
    aux.Password = std::string(ClaveNueva);
    aux.Servidor = NombreServidor(ServidorBase);
  });
  paso([&] { aux.Conectar(); });
  // A failed connect returns false before DefaultDatabase is set; otherwise the result is false
  // only when a step was abandoned.
  if (!aux.Conectado()) return false;
  paso([&] { aux.conexion().DefaultDatabase(NombreNueva); });
  return !paso.Abandonada();
}

}  // namespace tolvane
