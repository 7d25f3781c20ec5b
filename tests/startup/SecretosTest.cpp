// A password given on the command line, in the environment, in a password
// file or in the INI file, and the suite's built-in credentials set as
// settings, reach no file the program writes (transfer file, QXERR.LOG,
// AUX_ERR, the lookup catalogue, the SQL trace, report pages) and none of
// its output streams, in runs that go through and in runs that fail.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "PruebaDeInicio.h"
#include "base/Utilidades.h"
#include "os/Archivos.h"
#include "os/Rutas.h"
#include "support/Programa.h"
#include "support/UnidadesDelSistema.h"

namespace tolvane {
namespace {

using prueba::Ejecucion;

constexpr const char* kClave = "Cl4ve-Secreta-9137";
constexpr const char* kClaveEstadisticas = "Estad-Secreta-5521";
constexpr const char* kClaveIni = "Ini-Secreta-7788";
constexpr const char* kEnviar =
    "@Server=;@DbName=ESTACION;@Usuario=vendedor1;@ParametroAdicional=ENVIAR;";

class Secretos : public prueba::PruebaDeInicio {
 protected:
  void SetUp() override {
    if (const std::string razon = prueba::UsarUnidadesDelSistema(plataforma); !razon.empty()) {
      GTEST_SKIP() << razon;
    }
    std::error_code error;
    std::filesystem::create_hard_link(TOLVANE_PROGRAMA, programa_, error);
    if (error) std::filesystem::copy_file(TOLVANE_PROGRAMA, programa_);
    std::filesystem::create_directories(carpeta.Ruta() / "tmp");
    std::filesystem::create_directories(carpeta.Ruta() / "informes");
    archivoClave_ = carpeta.Ruta() / "clave";
    {
      // Owner-only as the system says it: mode bits, or on Windows the DACL.
      ArchivoSalida::Opciones privado;
      privado.soloDueno = true;
      ArchivoSalida clave(sesion.Sistema(), archivoClave_.string(),
                          ArchivoSalida::Modo::kReemplazar, privado);
      clave.EscribirBytes(std::string(kClave) + "\n");
      clave.Cerrar();
    }
    // The connection section holds the password too, plain and encoded,
    // although this program takes its connection from the command line.
    EscribirIni(
        "[PC01|CAJA1]\r\nFlatToolbars=1\r\n[PC01|CAJA1BaseDeDatos]\r\nServidor=\r\n"
        "DbName=ESTACION\r\nUsuario=vendedor1\r\nUserPassWord=" +
        Codificar(kClave) + "\r\nClave=" + kClave + "\r\n");
    CargarPedidos("ESTACION");
    EnBase("ROTA", "SELECT 1");
#ifdef _WIN32
    prueba::EscribirBytes(Local("C:\\PEDIDOS_AUTO\\Subir.cmd"),
                          "copy PEDIDOS.TXT ..\\subido.txt\r\n");
#else
    prueba::EscribirBytes(Local("C:\\PEDIDOS_AUTO\\Subir.cmd"), "cp PEDIDOS.TXT ../subido.txt\n");
#endif
    prueba::EscribirBytes(Local("C:\\RECIBIR\\PEDIDOS\\Descargar.cmd"), "exit 0\n");
  }

  std::filesystem::path Local(std::string_view ruta) const {
    return RutaLocal(sesion.Sistema(), ruta);
  }

  Ejecucion Ejecutar(const std::vector<std::string>& argumentos,
                     const std::map<std::string, std::string>& extra) {
    std::map<std::string, std::string> variables = {
#ifndef _WIN32
        {"PATH", "/usr/bin:/bin"},
#endif
        {"HOME", carpeta.Ruta().string()},
        {"TOLVANE_RAIZ", (carpeta.Ruta() / "raiz").string()},
        {"TOLVANE_DATOS", (carpeta.Ruta() / "datos").string()},
        {"TOLVANE_CARPETA_INI", carpetaIni.string()},
        {"TMPDIR", (carpeta.Ruta() / "tmp").string()},
        {"TEMP", (carpeta.Ruta() / "tmp").string()},
        {"TMP", (carpeta.Ruta() / "tmp").string()},
        {"TOLVANE_TRAZA_SQL", (carpeta.Ruta() / "tmp" / "traza.sql").string()},
        {"TOLVANE_CLAVE_ESTADISTICAS", kClaveEstadisticas},
        {"TOLVANE_CLAVE_INI", kClaveIni},
        {"QT_QPA_PLATFORM", "no-existe"},
    };
    for (const auto& [nombre, valor] : extra) variables[nombre] = valor;
    return prueba::EjecutarPrograma(programa_, argumentos, variables, carpeta.Ruta() / "tmp");
  }

  std::filesystem::path programa_ = carpetaApp / std::filesystem::path(TOLVANE_PROGRAMA).filename();
  std::filesystem::path archivoClave_;
};

TEST_F(Secretos, NingunaContrasenaLlegaAUnArchivoNiAUnaSalida) {
  static const struct {
    const char* nombre;
    const char* parametro;  // appended to the parameter text
    const char* variable;   // and set in the environment, when not null
    bool archivo;           // the variable names the password file
  } canales[] = {
      {"en la línea de comandos", "@Password=Cl4ve-Secreta-9137;", nullptr, false},
      {"en el entorno", "", "TOLVANE_PASSWORD", false},
      {"en un archivo de contraseña", "", "TOLVANE_PASSWORD_FILE", true},
  };
  static const struct {
    const char* nombre;
    const char* parametros;
    const char* base;
    const char* antes;    // SQL on the station first, when not null
    const char* despues;  // and what undoes it
  } corridas[] = {
      {"un envío", kEnviar, "ESTACION", nullptr, nullptr},
      {"un envío que la base rechaza", kEnviar, "ESTACION",
       "CREATE TRIGGER no_marcar BEFORE UPDATE ON MV_CPTE BEGIN SELECT RAISE(ABORT, 'no'); END",
       "DROP TRIGGER no_marcar"},
      {"un acceso que la base rechaza (AUX_ERR)", kEnviar, "ESTACION",
       "CREATE TRIGGER sin_acceso BEFORE INSERT ON Control_Acceso BEGIN SELECT RAISE(ABORT, "
       "'acceso rechazado'); END",
       "DROP TRIGGER sin_acceso"},
      {"una importación que la base rechaza",
       "@Server=;@DbName=ESTACION;@Usuario=vendedor1;@ParametroAdicional=Recibir;", "ESTACION",
       nullptr, nullptr},
      {"una configuración que no se puede leer (QXERR.LOG)",
       "@Server=;@DbName=ROTA;@Usuario=vendedor1;@ParametroAdicional=ENVIAR;", "ROTA",
       "ALTER TABLE ta_configuracion RENAME TO otra_configuracion",
       "ALTER TABLE otra_configuracion RENAME TO ta_configuracion"},
      {"un servidor que no responde",
       "@Server=127.0.0.1;@DbName=VENTAS;@Usuario=ana;@ParametroAdicional=ENVIAR;", nullptr,
       nullptr, nullptr},
  };
  std::vector<std::pair<std::string, std::string>> salidas;
  for (const auto& canal : canales) {
    for (const auto& corrida : corridas) {
      // The fixture's orders wait to be sent again, and a file to be imported.
      EnBase("ESTACION",
             "UPDATE MV_CPTE SET NROCOMPROBANTEASOCIADO = NULL WHERE IDCOMPROBANTE IN "
             "('0001-00000001', '0001-00000002') OR CUENTA = '1003'");
      prueba::EscribirBytes(Local("C:\\RECIBIR\\PEDIDOS\\PEDIDOS_AUTO\\PEDIDOS.TXT"),
                            "\r\n\"INSERT INTO NO_EXISTE (A)  VALUES (1)\"\r\n");
      if (corrida.antes != nullptr) EnBase(corrida.base, corrida.antes);
      std::map<std::string, std::string> extra;
      if (canal.variable != nullptr) {
        extra[canal.variable] = canal.archivo ? archivoClave_.string() : kClave;
      }
      const Ejecucion ejecucion =
          Ejecutar({std::string(corrida.parametros) + canal.parametro}, extra);
      salidas.emplace_back(std::string(canal.nombre) + ", " + corrida.nombre,
                           ejecucion.salida + ejecucion.errores);
      if (corrida.despues != nullptr) EnBase(corrida.base, corrida.despues);
    }
    // A report page, written with the password in the environment.
    salidas.emplace_back(std::string(canal.nombre) + ", un informe", [&] {
      const Ejecucion informe =
          Ejecutar({"informe", "ventas", "--BaseDeDatos", "ESTACION", "--strNombreArchivo",
                    (carpeta.Ruta() / "informes" / "ventas.htm").string(), "--Titulo", "V"},
                   {{"TOLVANE_PASSWORD", kClave}});
      EXPECT_EQ(informe.codigo, 0) << informe.errores;
      return informe.salida + informe.errores;
    }());
  }

  // Every place looked at was written to, so that the search means something.
  for (const auto& escrito :
       {Local("C:\\PEDIDOS_AUTO\\PEDIDOS.TXT"), Local("C:\\subido.txt"),
        carpeta.Ruta() / "tmp" / "QXERR.LOG", carpeta.Ruta() / "tmp" / "traza.sql",
        carpetaApp / "consultas.qxt", carpeta.Ruta() / "informes" / "ventas.htm"}) {
    EXPECT_TRUE(std::filesystem::exists(escrito)) << escrito;
  }
  EXPECT_GT(Contar("ESTACION", "AUX_ERR"), 0);
  EXPECT_FALSE(salidas.empty());

  const std::string secretos[] = {
      kClave,    Codificar(kClave),   kClaveEstadisticas, Codificar(kClaveEstadisticas),
      kClaveIni, Codificar(kClaveIni)};
  for (const auto& [corrida, texto] : salidas) {
    for (const std::string& secreto : secretos) {
      EXPECT_EQ(texto.find(secreto), std::string::npos) << corrida << ": " << texto;
    }
  }
  const std::filesystem::path propios[] = {archivoClave_, programa_, carpetaIni / "DU000du.INI"};
  for (const auto& entrada : std::filesystem::recursive_directory_iterator(carpeta.Ruta())) {
    if (!entrada.is_regular_file() ||
        std::find(std::begin(propios), std::end(propios), entrada.path()) != std::end(propios)) {
      continue;
    }
    const std::string bytes = prueba::LeerBytes(entrada.path());
    for (const std::string& secreto : secretos) {
      EXPECT_EQ(bytes.find(secreto), std::string::npos) << entrada.path();
    }
  }
}

// The upload and download scripts are the site's: they get the program's
// environment without the password variables, whichever way the password
// came. Each script writes what it got.
TEST_F(Secretos, LosGuionesNoRecibenLaContrasena) {
#ifdef _WIN32
  prueba::EscribirBytes(Local("C:\\PEDIDOS_AUTO\\Subir.cmd"), "@set > ..\\entorno-subir.txt\r\n");
  prueba::EscribirBytes(Local("C:\\RECIBIR\\PEDIDOS\\Descargar.cmd"),
                        "@set > ..\\..\\entorno-descargar.txt\r\n");
#else
  prueba::EscribirBytes(Local("C:\\PEDIDOS_AUTO\\Subir.cmd"), "env > ../entorno-subir.txt\n");
  prueba::EscribirBytes(Local("C:\\RECIBIR\\PEDIDOS\\Descargar.cmd"),
                        "env > ../../entorno-descargar.txt\n");
#endif
  const std::map<std::string, std::string> entorno = {
      {"TOLVANE_PASSWORD", kClave},
      {"TOLVANE_PASSWORD_FILE", archivoClave_.string()},
      {"Tolvane_Password_Otra", kClave},
      {"CENTRAL", "carpeta-central"},
  };
  const Ejecucion envio = Ejecutar({kEnviar}, entorno);
  EXPECT_EQ(envio.codigo, 0) << envio.salida << envio.errores;
  const Ejecucion descarga = Ejecutar(
      {"@Server=;@DbName=ESTACION;@Usuario=vendedor1;@ParametroAdicional=Recibir;"}, entorno);
  EXPECT_EQ(descarga.codigo, 7) << descarga.salida << descarga.errores;

  for (const char* guion : {"C:\\entorno-subir.txt", "C:\\entorno-descargar.txt"}) {
    ASSERT_TRUE(std::filesystem::exists(Local(guion))) << guion;
    const std::string variables = prueba::LeerBytes(Local(guion));
    EXPECT_NE(variables.find("CENTRAL=carpeta-central"), std::string::npos)
        << guion << ": the rest of the environment reaches the script\n"
        << variables;
    std::string mayusculas = variables;
    std::ranges::transform(mayusculas, mayusculas.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    EXPECT_EQ(mayusculas.find("TOLVANE_PASSWORD"), std::string::npos) << guion << "\n" << variables;
    EXPECT_EQ(variables.find(kClave), std::string::npos) << guion;
  }
}

// A password that could be any word or number of a message is masked where
// it stands as a value, never in the middle of what the run says: "Se
// enviaron 3 pedidos" stays readable with the password 3, in the output and
// in the journal.
TEST_F(Secretos, UnaContrasenaCortaNoBorraLoQueDiceLaCorrida) {
  static const struct {
    const char* caso;
    const char* parametro;  // appended to the parameter text
    const char* variable;   // TOLVANE_PASSWORD, when not null
  } casos[] = {
      {"un carácter en la línea de comandos", "@Password=3;", nullptr},
      {"solo cifras en el entorno", "", "12"},
      {"una letra en el entorno", "", "e"},
  };
  int primero = 1000;
  for (const auto& caso : casos) {
    const Ejecucion generada =
        Ejecutar({"generar-estacion", "--base", "CORTA", "--pedidos", "3", "--lineas", "4",
                  "--primer-numero", std::to_string(primero)},
                 {});
    ASSERT_EQ(generada.codigo, 0) << generada.errores;
    primero += 100;
    std::map<std::string, std::string> extra;
    if (caso.variable != nullptr) extra["TOLVANE_PASSWORD"] = caso.variable;
    const Ejecucion envio = Ejecutar(
        {std::string("@Server=;@DbName=CORTA;@Usuario=vendedor1;@ParametroAdicional=ENVIAR;") +
         caso.parametro},
        extra);
    EXPECT_EQ(envio.codigo, 0) << caso.caso << ": " << envio.errores;
    constexpr std::string_view kMensaje = "Se enviaron 3 pedidos con 12 renglones.";
    EXPECT_NE(envio.salida.find(kMensaje), std::string::npos) << caso.caso << ": " << envio.salida;
    const std::string bitacora = prueba::LeerBytes(carpeta.Ruta() / "datos" / "tolvane.jsonl");
    const std::string ultima = bitacora.substr(bitacora.rfind('\n', bitacora.size() - 2) + 1);
    EXPECT_NE(ultima.find(kMensaje), std::string::npos) << caso.caso << ": " << ultima;
  }
}

}  // namespace
}  // namespace tolvane
