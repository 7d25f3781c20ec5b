// The common start-up on real embedded databases, INI files and catalogue
// folders.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include "PruebaDeInicio.h"
#include "base/Utilidades.h"
#include "components/conexion/Enlace.h"
#include "components/sqlite/MotorSqlite.h"
#include "config/TablaConfiguracion.h"
#include "os/Archivos.h"
#include "os/Plataforma.h"
#include "startup/CodigoSalida.h"
#include "startup/InicializarSistema.h"
#include "sync/Enviar.h"
#include "sync/Resultado.h"

namespace tolvane {
namespace {

// An empty server, the station database and a user with no password, as the start-up reads them.
constexpr const char* kEstacion = "@Server=;@DbName=ESTACION;@Usuario=vendedor1;";
// Selects the pending orders that the transfer in the read-only test must clear.
constexpr const char* kPendiente =
    "TC = 'NP' AND (NROCOMPROBANTEASOCIADO = '' OR NROCOMPROBANTEASOCIADO IS NULL)";

// The start-up on the station ESTACION, made as an operator makes one.
class InicializarSistemaTest : public prueba::PruebaDeInicio {
 protected:
  // Only the station database is created. Each test runs the start-up itself through Iniciar or
  // MensajeDeFin.
  void SetUp() override { CrearEstacion(Os(), "ESTACION"); }

  // The start-up that ends the process: its message, or a failure when it
  // does not end it.
  std::string MensajeDeFin(const std::string& parametros, bool usarIni = false) {
    // Any other exit code fails the test through the expectation below, even though its message is
    // still returned.
    try {
      Iniciar(parametros, usarIni);
    } catch (const FinDelProceso& fin) {
      EXPECT_EQ(fin.Codigo(), CodigoSalida::kSinConexion);
      return fin.what();
    }
    ADD_FAILURE() << "the start-up went on without a connection: " << parametros;
    return {};
  }

  // The application folder in Windows form with a trailing backslash, as the start-up stores it.
  std::string AppDir() const { return carpetaApp.string() + "\\"; }
};

TEST_F(InicializarSistemaTest, ConectaPublicaLosValoresCargaLaConfiguracionYRegistraElAcceso) {
  Iniciar(std::string(kEstacion) + "@ParametroAdicional=ENVIAR;@Menu=7;@Caja=2;");

  ASSERT_TRUE(sesion.Principal().Conectado());
  const ValoresDeInicio& g = sesion.inicio;
  EXPECT_EQ(g.AppDir, AppDir());
  EXPECT_EQ(g.ArchivoAyuda, AppDir() + "htmlhelp\\corvena.chm");
  // Built as machine|user from the test environment, upper-cased.
  EXPECT_EQ(g.SeccionIni, "PC01|CAJA1");
  EXPECT_EQ(g.BarrasPlanas, 1) << "FlatToolbars missing";
  EXPECT_EQ(g.ParametroAdicional, "ENVIAR");
  EXPECT_EQ(g.ParametroMenu, "7");
  EXPECT_EQ(g.Caja, "2");
  EXPECT_EQ(g.UsuarioLogeado, "vendedor1");
  // Worked: DbName ESTACION and user vendedor1 with no password give "DSN=ESTACION; UID=vendedor1;
  // PWD=".
  EXPECT_EQ(g.CadenaDSN, "DSN=ESTACION; UID=vendedor1; PWD=");
  EXPECT_EQ(g.TimeOutComandos, 360);
  EXPECT_EQ(sesion.Principal().conexion().CommandTimeout(), 360);
  EXPECT_EQ(sesion.Principal().conexion().IsolationLevel(), 256);
  EXPECT_EQ(sesion.Principal().conexion().DefaultDatabase(), "ESTACION");

  EXPECT_TRUE(sesion.Estadisticas().Conectado()) << "statistics database";
  EXPECT_EQ(sesion.Estadisticas().BaseDeDatos, "KT_JWHLTTUEHPMD");
  // The statistics database holds TIMEOUT = 0, and the command time-out above is still 360.
  EXPECT_EQ(Consultar("KT_JWHLTTUEHPMD",
                      "SELECT Valor FROM ta_configuracion WHERE Clave = "
                      "'TIMEOUT' AND Grupo = 'BaseDeDatos'"),
            "0");

  EXPECT_EQ(sesion.aplicacion.Carpeta, AppDir());
  EXPECT_EQ(sesion.consultas.Motor, "SQLite");
  EXPECT_TRUE(sesion.consultas.Habilitado);
  EXPECT_EQ(sesion.consultas.Archivo, AppDir() + "consultas.qxt");
  // Eleven records of 1202 bytes.
  EXPECT_EQ(std::filesystem::file_size(carpetaApp / "consultas.qxt"), 13222u);

  // The settings were loaded: the colours and defaults of an empty table.
  EXPECT_EQ(sesion.tablaConfiguracion, "ta_configuracion");
  EXPECT_EQ(g.ColorFondo, 16776960);
  EXPECT_EQ(sesion.configuracion.Top_Default, "1000");
  EXPECT_EQ(sesion.configuracion.ArchivoTareas, AppDir() + "QXDOCTareas.qxt");

  // "05/03/24 14:07", which the embedded database stores in ISO form.
  EXPECT_EQ(Contar("ESTACION",
                   "Control_Acceso WHERE Maquina = 'PC01' AND Usuario = 'VENDEDOR1' "
                   "AND Formulario = 'TOLVANE' AND Ingreso = '2024-03-05 14:07:00' AND "
                   "NombreUsuario = 'vendedor1'"),
            1);
  EXPECT_TRUE(dialogos->mostrados.empty());
}

TEST_F(InicializarSistemaTest, ElTextoDelLlamadorGanaALaLineaDeComandos) {
  // The command line names another database and user; the caller's text must override both.
  plataforma.lineaComandos = "@DbName=DE_LA_LINEA;@Usuario=linea;";
  PlataformaCambiada();
  Iniciar("@DbName=ESTACION;@Usuario=llamador;");
  EXPECT_EQ(sesion.Principal().BaseDeDatos, "ESTACION");
  EXPECT_EQ(sesion.Principal().Usuario, "llamador");
}

TEST_F(InicializarSistemaTest, SinTextoDelLlamadorLeeLaLineaDeComandos) {
  plataforma.lineaComandos = "@DbName=ESTACION;@Usuario=linea;@ParametroAdicional=Recibir";
  PlataformaCambiada();
  Iniciar("");
  EXPECT_EQ(sesion.Principal().BaseDeDatos, "ESTACION");
  EXPECT_EQ(sesion.Principal().Usuario, "linea");
  EXPECT_EQ(sesion.inicio.ParametroAdicional, "Recibir");
}

TEST_F(InicializarSistemaTest, UnaLineaVaciaDejaDecidirAlComponenteYSinBaseTerminaElProceso) {
  // No caller text and no command line: nothing is set on the connection, it fails, and the
  // process ends before the statistics connection and the catalogue.
  const std::string mensaje = MensajeDeFin("");
  EXPECT_NE(mensaje.find("No se pudo conectar"), std::string::npos) << mensaje;
  EXPECT_TRUE(sesion.Principal().Servidor.empty());
  EXPECT_TRUE(sesion.Principal().BaseDeDatos.empty());
  EXPECT_TRUE(sesion.Principal().Usuario.empty());
  EXPECT_TRUE(sesion.Principal().Password.empty());
  EXPECT_FALSE(sesion.Estadisticas().Conectado()) << "nothing after the failed connection runs";
  EXPECT_FALSE(std::filesystem::exists(carpetaApp / "consultas.qxt"));
}

TEST_F(InicializarSistemaTest, ElMensajeDeFinNoLlevaLaContrasena) {
  // The third line also uses the password as the database name, and the message still must not
  // contain it anywhere.
  static const char* lineas[] = {
      "@Server=127.0.0.1;@DbName=VENTAS;@Usuario=ana;@Password=Secreta99;",
      "@Server=#127.0.0.1;@DbName=XE;@Usuario=ana;@Password=Secreta99;",
      "@Server=127.0.0.1:1433;@DbName=Secreta99;@Usuario=ana;@Password=Secreta99;",
  };
  for (const char* linea : lineas) {
    const std::string mensaje = MensajeDeFin(linea);
    EXPECT_NE(mensaje.find("127.0.0.1"), std::string::npos) << mensaje;
    EXPECT_EQ(mensaje.find("Secreta99"), std::string::npos) << mensaje;
    // Clears the connection's properties, so the next line starts from nothing.
    prueba::Reiniciar(sesion.Principal());
  }
}

TEST_F(InicializarSistemaTest, UnServidorMarcadoConAlmohadillaEsOracle) {
  static const struct {
    const char* caso;
    const char* parametros;
    const char* cadenaDelLlamador;
    const char* cadena;
    const char* servidor;
  } casos[] = {
      {"cadena compuesta", "@Server=#SRV01:1521;@DbName=XE;@Usuario=ana;@Password=pw;", "",
       "Provider=OraOLEDB.Oracle.1;Data Source=XE;User Id=ana;Password=pw;", "SRV01"},
      {"# solo", "@Server=#;@DbName=XE;@Usuario=ana;", "",
       "Provider=OraOLEDB.Oracle.1;Data Source=XE;User Id=ana;Password=;", ""},
      {"la cadena del llamador no cambia", "@Server=#SRV01;@DbName=XE;", "DSN=propia;",
       "DSN=propia;", "SRV01"},
      {"sin # no hay cadena", "@Server=127.0.0.1;@DbName=XE;", "", "", "127.0.0.1"},
  };
  for (const auto& caso : casos) {
    OpcionesDeInicio opciones{.parametros = caso.parametros,
                              .cadenaConexion = caso.cadenaDelLlamador};
    // No server answers here, so the process ends after the connection's
    // properties are set.
    EXPECT_THROW(InicializarSistema(sesion, opciones), FinDelProceso) << caso.caso;
    EXPECT_EQ(opciones.cadenaConexion, caso.cadena) << caso.caso;
    EXPECT_EQ(sesion.Principal().Servidor, caso.servidor) << caso.caso;
    prueba::Reiniciar(sesion.Principal());
  }
}

TEST_F(InicializarSistemaTest, LosDatosDeConexionSalenDelIniSoloSiSePideYNoHayTexto) {
  // What each line must do: the section with no closing bracket is not a section, so NO-ESTA is
  // ignored. The lower-case section still matches. The line with no key is skipped. "Servidor=|"
  // gives an empty server, and "DbName= |ESTACION " gives ESTACION.
  EscribirIni(
      "; estación de prueba\r\n"
      "[PC01|CAJA1]\r\n"
      "FlatToolbars= 2.5 barras\r\n"
      "línea rota sin igual\r\n"
      "[PC01|CAJA1BaseDeDatos\r\n"
      "Servidor=NO-ESTA\r\n"
      "[pc01|caja1basededatos]\r\n"
      "=sin clave\r\n"
      "Servidor=|\r\n"
      "DbName= |ESTACION \r\n"
      "Usuario=" +
      Codificar("ana") +
      "\r\n"
      "UserPassWord=" +
      Codificar("p;w@Caja=9") + "\r\n");

  // Blank caller text counts as no text, so with usarIni set the connection data come from the
  // INI.
  Iniciar("   ", true);
  ASSERT_TRUE(sesion.Principal().Conectado());
  EXPECT_EQ(sesion.Principal().BaseDeDatos, "ESTACION");
  EXPECT_EQ(sesion.Principal().Servidor, "");
  EXPECT_EQ(sesion.Principal().Usuario, "ana");
  EXPECT_EQ(sesion.Principal().Password, "p;w@Caja=9") << "a password is taken as it stands";
  // The encoded password contains @Caja=9 but is not parsed as parameters, so Caja keeps 1. "2.5
  // barras" gives 2.5.
  EXPECT_EQ(sesion.inicio.Caja, "1");
  EXPECT_EQ(sesion.inicio.BarrasPlanas, 2.5);
}

TEST_F(InicializarSistemaTest, SinPedirloOConTextoElIniNoDaLaConexion) {
  EscribirIni("[PC01|CAJA1BaseDeDatos]\r\nDbName=DEL_INI\r\n");
  // Caller text is present, so the INI's DbName is ignored.
  Iniciar(kEstacion, true);
  EXPECT_EQ(sesion.Principal().BaseDeDatos, "ESTACION");
  prueba::Reiniciar(sesion.Principal());
  // The start-up values are reset, so the second run cannot reuse the first one's data.
  sesion.inicio = ValoresDeInicio{};
  EXPECT_NE(MensajeDeFin("", false).find("No se pudo conectar"), std::string::npos);
  EXPECT_TRUE(sesion.Principal().BaseDeDatos.empty());
}

TEST_F(InicializarSistemaTest, UnIniQueFaltaONoSePuedeLeerDaLosValoresPorDefecto) {
  static const struct {
    const char* caso;
    bool carpetaEnSuLugar;  // a folder where the file should be: it cannot be read
    const char* usuarioIni;
    const char* claveIni;
    const char* usuario;
    const char* clave;
  } casos[] = {
      {"falta", false, nullptr, nullptr, "Dsbsxet", "pampero"},
      {"no se puede leer", true, nullptr, nullptr, "Dsbsxet", "pampero"},
      {"valores por defecto del entorno", false, "cajero", "otra", "cajero", "otra"},
  };
  for (const auto& caso : casos) {
    std::filesystem::remove_all(carpetaIni / "DU000du.INI");
    // A folder with the INI's name makes the file exist but be unreadable.
    if (caso.carpetaEnSuLugar) std::filesystem::create_directories(carpetaIni / "DU000du.INI");
    // Both variables are removed before each case, so a value from the previous case cannot leak
    // in.
    ambiente->variables.erase("TOLVANE_USUARIO_INI");
    ambiente->variables.erase("TOLVANE_CLAVE_INI");
    if (caso.usuarioIni) ambiente->variables["TOLVANE_USUARIO_INI"] = caso.usuarioIni;
    if (caso.claveIni) ambiente->variables["TOLVANE_CLAVE_INI"] = caso.claveIni;

    // No database named: the connection fails after taking the INI's values.
    MensajeDeFin("", true);
    EXPECT_EQ(sesion.Principal().Usuario, caso.usuario) << caso.caso;
    EXPECT_EQ(sesion.Principal().Password, caso.clave) << caso.caso;
    EXPECT_EQ(sesion.inicio.BarrasPlanas, 1) << caso.caso;
    prueba::Reiniciar(sesion.Principal());
  }
}

TEST_F(InicializarSistemaTest, LaSeccionDeLaEstacionSeCortaA50YLaDeConexionNo) {
  // Machine and user of 30 characters each give a 61-character name. The station section keeps
  // only its first 50 characters, while the connection section uses all 61 plus BaseDeDatos.
  ambiente->maquina = std::string(30, 'm');
  ambiente->usuario = std::string(30, 'u');
  const std::string larga = std::string(30, 'M') + "|" + std::string(30, 'U');
  EscribirIni("[" + larga.substr(0, 50) + "]\r\nFlatToolbars=0\r\n[" + larga +
              "BaseDeDatos]\r\nDbName=ESTACION\r\n");
  Iniciar("", true);
  EXPECT_EQ(sesion.inicio.SeccionIni, larga.substr(0, 50));
  EXPECT_EQ(sesion.inicio.BarrasPlanas, 0);
  EXPECT_EQ(sesion.Principal().BaseDeDatos, "ESTACION");
}

TEST_F(InicializarSistemaTest, LaContrasenaPuedeVenirDelEntornoODeUnArchivoPrivado) {
  const auto archivo = carpeta.Ruta() / "clave";
  {
    // Owner-only as the system says it: mode bits, or on Windows the DACL.
    ArchivoSalida::Opciones privado;
    privado.soloDueno = true;
    ArchivoSalida salida(sesion.Sistema(), archivo.string(), ArchivoSalida::Modo::kReemplazar,
                         privado);
    salida.EscribirBytes("DelArchivo\r\nresto\r\n");
    salida.Cerrar();
  }
  // Owner read only, so the file passes the owner-only check on POSIX.
  std::filesystem::permissions(archivo, std::filesystem::perms::owner_read);
  static const struct {
    const char* caso;
    const char* item;
    bool variable;
    bool conArchivo;
    const char* clave;
  } casos[] = {
      {"variable", "", true, false, "DeLaVariable"},
      {"el archivo gana a la variable", "", true, true, "DelArchivo"},
      {"el ítem gana a ambos", "@Password=DelItem;", true, true, "DelItem"},
      {"un ítem vacío es una contraseña vacía", "@Password=;", true, true, ""},
      {"nada", "", false, false, ""},
  };
  for (const auto& caso : casos) {
    ambiente->variables.erase("TOLVANE_PASSWORD");
    ambiente->variables.erase("TOLVANE_PASSWORD_FILE");
    if (caso.variable) ambiente->variables["TOLVANE_PASSWORD"] = "DeLaVariable";
    if (caso.conArchivo) ambiente->variables["TOLVANE_PASSWORD_FILE"] = archivo.string();
    Iniciar(std::string(kEstacion) + caso.item);
    EXPECT_EQ(sesion.Principal().Password, caso.clave) << caso.caso;
    sesion.Principal().conexion().Close();
    prueba::Reiniciar(sesion.Principal());
  }
}

#ifndef _WIN32  // Windows reads DACLs, not mode bits: tests/os/ArchivosWindowsTest
TEST_F(InicializarSistemaTest, UnArchivoDeContrasenaQueOtrosPuedenLeerTerminaElProceso) {
  const auto archivo = carpeta.Ruta() / "clave";
  prueba::EscribirBytes(archivo, "NadieMas\n");
  // Readable by others, so the start-up ends without connecting.
  std::filesystem::permissions(archivo, std::filesystem::perms::owner_read |
                                            std::filesystem::perms::owner_write |
                                            std::filesystem::perms::others_read);
  ambiente->variables["TOLVANE_PASSWORD_FILE"] = archivo.string();
  const std::string mensaje = MensajeDeFin(kEstacion);
  // The message names the variable and the chmod 600 remedy but never the file's contents.
  EXPECT_NE(mensaje.find("TOLVANE_PASSWORD_FILE"), std::string::npos) << mensaje;
  EXPECT_NE(mensaje.find("chmod 600"), std::string::npos) << mensaje;
  EXPECT_EQ(mensaje.find("NadieMas"), std::string::npos) << mensaje;
  EXPECT_FALSE(sesion.Principal().Conectado());

  // A missing file also ends the start-up, and the message names its path.
  ambiente->variables["TOLVANE_PASSWORD_FILE"] = (carpeta.Ruta() / "no-existe").string();
  EXPECT_NE(MensajeDeFin(kEstacion).find("no-existe"), std::string::npos);
}
#endif

TEST_F(InicializarSistemaTest, ConLaConexionAbiertaSoloCorrenLosPasosSobreElla) {
  // The connection is opened before the start-up, so the parameters in the text below are never
  // read.
  CrearEstacion(Os(), "ESTACION");
  sesion.Principal().BaseDeDatos = "ESTACION";
  sesion.Principal().Usuario = "vendedor1";
  ASSERT_TRUE(sesion.Principal().Conectar());
  Iniciar("@DbName=OTRA;@Usuario=otro;@ParametroAdicional=ENVIAR;@Caja=9;");

  EXPECT_EQ(sesion.Principal().BaseDeDatos, "ESTACION");
  EXPECT_EQ(sesion.inicio.ParametroAdicional, "") << "no parameter is read";
  EXPECT_EQ(sesion.inicio.Caja, "1");
  // 30 is what the connection had before, showing the time-out step was skipped; likewise the
  // isolation level was not set to 256.
  EXPECT_EQ(sesion.Principal().conexion().CommandTimeout(), 30) << "the time-out is not set";
  EXPECT_NE(sesion.Principal().conexion().IsolationLevel(), 256);
  EXPECT_FALSE(sesion.Estadisticas().Conectado()) << "no statistics connection";
  EXPECT_TRUE(std::filesystem::exists(carpetaApp / "consultas.qxt"));
  EXPECT_EQ(sesion.tablaConfiguracion, "ta_configuracion");
  EXPECT_EQ(Contar("ESTACION", "Control_Acceso"), 1);

  // Even with empty text, a second start records a second access.
  Iniciar("");
  EXPECT_EQ(Contar("ESTACION", "Control_Acceso"), 2) << "a second start logs a second access";
}

TEST_F(InicializarSistemaTest, UnCatalogoExistenteNoSeToca) {
  // An existing catalogue, even an empty one, is left as it is.
  prueba::EscribirBytes(carpetaApp / "consultas.qxt", "");
  Iniciar(kEstacion);
  EXPECT_EQ(std::filesystem::file_size(carpetaApp / "consultas.qxt"), 0u);
  EXPECT_EQ(Contar("ESTACION", "Control_Acceso"), 1);
}

#ifndef _WIN32  // a folder made read-only by POSIX permissions (or /sys)
// A folder this process cannot write in: a folder of the test without write
// permission, or, for a user whom permissions do not stop (root), the
// read-only /sys.
std::filesystem::path CarpetaDeSoloLectura(const std::filesystem::path& propia) {
  // The write bit is removed from the test's own folder. For a user whom permissions do not stop,
  // /sys is tried next.
  std::filesystem::create_directories(propia);
  std::filesystem::permissions(
      propia, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  for (const std::filesystem::path& carpeta : {propia, std::filesystem::path("/sys")}) {
    const auto prueba = carpeta / "tolvane-prueba-escritura";
    // O_EXCL makes the probe fail instead of reusing a file left over from an earlier run. The
    // first folder where the create fails is returned, and the probe file is removed when it
    // succeeds.
    const int fd = ::open(prueba.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return carpeta;
    ::close(fd);
    ::unlink(prueba.c_str());
  }
  // Both folders accepted a file, and the caller skips the test.
  return {};
}

TEST_F(InicializarSistemaTest, UnaCarpetaDeSoloLecturaDetieneElArranqueYLaTransferenciaCorre) {
  const auto soloLectura = CarpetaDeSoloLectura(carpeta.Ruta() / "solo-lectura");
  if (soloLectura.empty()) GTEST_SKIP() << "no folder here is read-only for this user";
  plataforma.carpetaEjecutable = soloLectura;
  PlataformaCambiada();
  // Pending orders are loaded before the start-up, so the transfer below has work to do.
  CargarPedidos("ESTACION");
  const long pendientes = Contar("ESTACION", "MV_CPTE WHERE " + std::string(kPendiente));
  // Subir.cmd always exits with 0.
  prueba::EscribirBytes(carpeta.Ruta() / "raiz" / "c" / "PEDIDOS_AUTO" / "Subir.cmd", "exit 0\n");

  Iniciar(kEstacion);
  EXPECT_TRUE(sesion.Principal().Conectado());
  EXPECT_TRUE(sesion.Estadisticas().Conectado());
  EXPECT_FALSE(std::filesystem::exists(soloLectura / "consultas.qxt"));
  // 16777215 differs from the 16776960 that loaded settings give, so the settings step never ran.
  EXPECT_EQ(sesion.inicio.ColorFondo, 16777215) << "settings not loaded";
  EXPECT_TRUE(sesion.configuracion.Top_Default.empty()) << "settings not loaded";
  EXPECT_EQ(Contar("ESTACION", "Control_Acceso"), 0) << "access not recorded";
  EXPECT_TRUE(dialogos->mostrados.empty()) << "the start-up stops silently";

  // The transfer runs on the connections the stopped start-up left open and clears every pending
  // order.
  const ResultadoTransferencia resultado = Enviar(sesion);
  EXPECT_EQ(resultado.estado, EstadoTransferencia::kCompletada) << resultado.detalle;
  EXPECT_GT(pendientes, 0);
  EXPECT_EQ(Contar("ESTACION", "MV_CPTE WHERE " + std::string(kPendiente)), 0);
}
#endif

TEST_F(InicializarSistemaTest, SinBaseDeEstadisticasLaEstacionArrancaIgual) {
  std::filesystem::create_directories(carpeta.Ruta() / "datos");
  // 4096 bytes of one repeated value, which do not make a usable database, so the statistics
  // connection fails.
  prueba::EscribirBytes(carpeta.Ruta() / "datos" / "KT_JWHLTTUEHPMD.db", std::string(4096, '\x5A'));
  Iniciar(kEstacion);
  EXPECT_TRUE(sesion.Principal().Conectado());
  EXPECT_FALSE(sesion.Estadisticas().Conectado());
  // Without the statistics database the time-out still comes out 360.
  EXPECT_EQ(sesion.inicio.TimeOutComandos, 360);
  EXPECT_EQ(sesion.Principal().conexion().CommandTimeout(), 360);
  EXPECT_EQ(sesion.tablaConfiguracion, "ta_configuracion");
  EXPECT_EQ(Contar("ESTACION", "Control_Acceso"), 1);
  EXPECT_TRUE(dialogos->mostrados.empty());
}

TEST_F(InicializarSistemaTest, ElTiempoDeEsperaDeLaConfiguracionLlegaALaConexionPrincipal) {
  // A TimeOut of 90 in the statistics configuration reaches both the start-up values and the main
  // connection.
  EnBase("KT_JWHLTTUEHPMD",
         "INSERT INTO ta_configuracion (Clave, Valor, Grupo) VALUES ('TimeOut', '90', "
         "'BaseDeDatos')");
  Iniciar(kEstacion);
  EXPECT_EQ(sesion.inicio.TimeOutComandos, 90);
  EXPECT_EQ(sesion.Principal().conexion().CommandTimeout(), 90);
}

}  // namespace
}  // namespace tolvane
