#include "startup/CrearUsuario.h"

#include <filesystem>

#include "components/clsConexion.h"
#include "components/clsEntorno.h"
#include "components/clsUtiles.h"
#include "data/ConstructoresSql.h"
#include "errors/InformarError.h"
#include "errors/OcultarCredenciales.h"
#include "os/Archivos.h"
#include "os/Plataforma.h"
#include "startup/ConectarEstadisticas.h"
#include "startup/Credenciales.h"
#include "startup/ModGlobal.h"
#include "startup/SentenciasProvision.h"

namespace tolvane {
namespace {

// Native errors of sp_addlogin.
constexpr std::int32_t kPoliticaDeClaves = 15116;
constexpr std::int32_t kSinBaseDefecto = 15010;
constexpr std::int32_t kLoginExistente = 15025;

constexpr std::string_view kGuionCompleto = "completoqxe.sql";
constexpr std::string_view kGuionCreacion = "CDB7.SQL";

bool EsOracle() {
  return BuscarSinMayusculas(Cnn().Proveedor, "ORACLE") != std::string::npos ||
         BuscarSinMayusculas(Cnn().Motor(), "oracle") != std::string::npos;
}

// Acts on the server's answer to the login statement; true when the login
// exists already.
bool LoginExistente(clsConexion& destino, std::string_view login) {
  const Errores& errores = destino.conexion().Errors();
  if (errores.Count() == 0) return false;
  const ErrorAdo primero = errores.Item(0);
  if (primero.NativeError == kPoliticaDeClaves) {
    MostrarMensaje(primero.Description + "\r\nDebe cambiar la contraseña del Usuario " +
                       std::string(login) + " para que cumpla con las directivas de Windows.",
                   msgbox::kSoloAceptar, Os().nombreProducto, SecretosConocidos());
  }
  if (primero.NativeError == kSinBaseDefecto) {
    std::string nombre(kNombreEstadisticas);
    CrearBaseDeDatos(Cnn().Servidor, nombre, ClaveEstadisticas());
  }
  return primero.NativeError == kLoginExistente;
}

std::string CarpetaTemporal() {
  const std::string temp = Recortar(Os().ambiente->Variable("TEMP").value_or(""));
  return temp.empty() ? Entorno().CarpetaTemporal() : temp;
}

void EscribirGuionCreacion(const std::string& ruta, std::string_view nombre,
                           std::string_view clave) {
  ArchivoSalida::Opciones opciones;
  opciones.sinEnlaces = true;
  opciones.soloDueno = true;
  ArchivoSalida guion(ruta, ArchivoSalida::Modo::kReemplazar, opciones);
  for (const std::string& linea : GuionCreacionBase(nombre, clave)) guion.EscribirLinea(linea);
  guion.Cerrar();
}

}  // namespace

void CrearUsuario(std::string_view NombreBase, std::string_view NombreLogin,
                  std::string_view ClaveLogin, clsConexion* Destino) {
  // The embedded engine has no logins and no server to ask.
  if (Cnn().Motor() == "SQLite") return;
  clsConexion& destino = Destino != nullptr ? *Destino : Cnn();
  Trampa paso(IgnorarNumero(nro_error::kErrorEnComando, ConsultarOperador()));
  if (EsOracle()) {
    paso([&] { Cnn().Ejecutar(TextoUsuarioOracle(NombreLogin, ClaveLogin)); });
    return;
  }
  paso([&] { destino.Ejecutar(SentenciaLogin(NombreLogin, ClaveLogin, NombreBase)); });
  bool existente = false;
  paso([&] { existente = LoginExistente(destino, NombreLogin); });
  if (existente) return;
  // Server errors of these statements are not the routine's: the next one
  // is still sent.
  paso([&] { destino.Ejecutar(SentenciaRolesServidor(NombreLogin)); });
  paso([&] { destino.Ejecutar(SentenciaAccesoBase(NombreLogin)); });
  paso([&] { destino.Ejecutar(SentenciaRolesBase(NombreLogin)); });
}

bool CrearBaseDeDatos(std::string_view ServidorBase, std::string& NombreNueva,
                      std::string_view ClaveNueva) {
  const std::string completo = Globales().AppDir + std::string(kGuionCompleto);
  std::error_code sinCarpeta;
  const std::string otraUbicacion =
      Utiles().AgregarBarra(std::filesystem::current_path(sinCarpeta).string()) +
      std::string(kGuionCompleto);
  if (!ExisteArchivo(completo) && !ExisteArchivo(otraUbicacion)) {
    MostrarMensaje("No se encuentra el archivo " + otraUbicacion +
                       ", Por favor, ingrese la ruta donde se encuentra! ",
                   msgbox::kSoloAceptar, Os().nombreProducto, SecretosConocidos());
    return false;
  }
  Trampa paso(IgnorarNumero(nro_error::kObjetoCerrado, ConsultarOperador()));
  NombreNueva = Recortar(NombreNueva);
  std::string ruta;
  paso([&] { ruta = Utiles().AgregarBarra(CarpetaTemporal()) + std::string(kGuionCreacion); });
  paso([&] { EscribirGuionCreacion(ruta, NombreNueva, ClaveNueva); });
  paso([&] { CnnAux().conexion().Close(); });
  paso([&] { CnnAux().Conectado(false); });
  paso([&] {
    CnnAux().Usuario = NombreNueva;
    CnnAux().BaseDeDatos = NombreNueva;
    CnnAux().Password = std::string(ClaveNueva);
    CnnAux().Servidor = NombreServidor(ServidorBase);
  });
  paso([&] { CnnAux().Conectar(false, 3, "", false, true); });
  if (!CnnAux().Conectado()) return false;
  paso([&] { CnnAux().conexion().DefaultDatabase(NombreNueva); });
  return !paso.Abandonada();
}

}  // namespace tolvane
